// Regions against a plain model: random sequences of operations (fixed
// seeds, so that a failure replays) applied both to a w16::Region and to a
// set of pixels on a 64 x 64 grid, compared after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

#include "region.h"

namespace {

using w16::Rect;
using w16::Region;

constexpr int kSize = 64;

// A deterministic generator (the standard distributions are not the same
// on every library).
class Random {
public:
    explicit Random(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    uint32_t Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    int Between(int lo, int hi) {  // lo .. hi, both included
        return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
    }

private:
    uint32_t state_;
};

// The pixels of the grid, (x, y) at bit y * kSize + x.
class Pixels {
public:
    bool At(int x, int y) const { return Inside(x, y) && bits_[Index(x, y)]; }
    void Set(int x, int y, bool on) { bits_[Index(x, y)] = on; }
    void Flip(int x, int y) { bits_.flip(Index(x, y)); }
    long long Count() const { return static_cast<long long>(bits_.count()); }
    bool operator==(const Pixels& o) const { return bits_ == o.bits_; }

    // Every grid pixel for which keep(x, y, inThis) gives true.
    template <class F>
    Pixels Where(F keep) const {
        Pixels out;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) out.Set(x, y, keep(x, y, At(x, y)));
        return out;
    }

    Rect Bounds() const {
        Rect b{kSize, kSize, 0, 0};
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (At(x, y))
                    b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                         std::max(b.bottom, y + 1)};
        return b.Empty() ? Rect{} : b;
    }

    static bool Inside(int x, int y) { return x >= 0 && x < kSize && y >= 0 && y < kSize; }

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * kSize + x; }
    std::bitset<kSize * kSize> bits_;
};

// The region's pixels; a pixel off the grid or covered twice fails the
// test, since neither can happen in the model.
::testing::AssertionResult PixelsOf(const Region& r, Pixels* out) {
    for (const Rect& rect : r.Rects())
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) {
                if (!Pixels::Inside(x, y))
                    return ::testing::AssertionFailure() << "pixel off the grid " << x << "," << y;
                if (out->At(x, y))
                    return ::testing::AssertionFailure() << "pixel covered twice " << x << "," << y;
                out->Set(x, y, true);
            }
    return ::testing::AssertionSuccess();
}

// The model's pixels as a region of one-row runs, each added once.
Region RegionOf(const Pixels& p) {
    Region r;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize;) {
            if (!p.At(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < kSize && p.At(end, y)) ++end;
            r.Union(Rect{x, y, end, y + 1});
            x = end;
        }
    return r;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

// A rectangle of the grid (for operations that add pixels), or one that
// may reach past the grid's edges, be empty or have its corners swapped
// (for operations that cut and for queries).
Rect GridRect(Random& random) {
    const int left = random.Between(0, kSize - 1), top = random.Between(0, kSize - 1);
    return {left, top, std::min(kSize, left + random.Between(1, 24)),
            std::min(kSize, top + random.Between(1, 24))};
}

Rect LooseRect(Random& random) {
    switch (random.Between(0, 5)) {
        case 0:  // empty: no width
            return {10, 5, 10, 30};
        case 1:  // corners swapped
            return {40, 30, 20, 10};
        default: {
            const int left = random.Between(-8, kSize + 4), top = random.Between(-8, kSize + 4);
            return {left, top, left + random.Between(1, 40), top + random.Between(1, 40)};
        }
    }
}

Pixels Fill(const Rect& r) {
    return Pixels().Where([&](int x, int y, bool) { return r.Contains(x, y); });
}

// A second region with its model: a few grid rectangles, or the region
// itself (CombineRgn allows a source to be the destination).
struct Operand {
    Region region;
    Pixels pixels;
};

Operand MakeOperand(Random& random) {
    Operand o;
    const int n = random.Between(0, 4);
    for (int i = 0; i < n; ++i) {
        const Rect r = GridRect(random);
        o.region.Union(r);
        o.pixels = o.pixels.Where([&](int x, int y, bool in) { return in || r.Contains(x, y); });
    }
    return o;
}

class RegionModel : public ::testing::TestWithParam<uint32_t> {};

TEST_P(RegionModel, EveryStepHoldsTheModelsPixels) {
    Random random(GetParam());
    Region region;
    Pixels model;
    for (int step = 0; step < 300; ++step) {
        std::string op;
        const bool self = random.Between(0, 7) == 0;
        Operand other = self ? Operand{region, model} : MakeOperand(random);
        const Region& with = self ? region : other.region;
        switch (random.Between(0, 8)) {
            case 0: {
                const Rect r = GridRect(random);
                op = "Union" + Describe(r);
                region.Union(r);
                model = model.Where([&](int x, int y, bool in) { return in || r.Contains(x, y); });
                break;
            }
            case 1:
                op = "Union(region)";
                region.Union(with);
                model =
                    model.Where([&](int x, int y, bool in) { return in || other.pixels.At(x, y); });
                break;
            case 2: {
                const Rect r = LooseRect(random);
                op = "Subtract" + Describe(r);
                region.Subtract(r);
                model = model.Where([&](int x, int y, bool in) { return in && !r.Contains(x, y); });
                break;
            }
            case 3:
                op = "Subtract(region)";
                region.Subtract(with);
                model = model.Where(
                    [&](int x, int y, bool in) { return in && !other.pixels.At(x, y); });
                break;
            case 4: {
                const Rect r = LooseRect(random);
                op = "Intersect" + Describe(r);
                region.Intersect(r);
                model = model.Where([&](int x, int y, bool in) { return in && r.Contains(x, y); });
                break;
            }
            case 5:
                op = "Intersect(region)";
                region.Intersect(with);
                model =
                    model.Where([&](int x, int y, bool in) { return in && other.pixels.At(x, y); });
                break;
            case 6:
                op = "Xor(region)";
                region.Xor(with);
                model =
                    model.Where([&](int x, int y, bool in) { return in != other.pixels.At(x, y); });
                break;
            case 7: {
                // Within the grid wherever the region lies.
                const Rect b = model.Bounds();
                const int dx = model.Count() ? random.Between(std::max(-6, -b.left),
                                                              std::min(6, kSize - b.right))
                                             : random.Between(-6, 6);
                const int dy = model.Count() ? random.Between(std::max(-6, -b.top),
                                                              std::min(6, kSize - b.bottom))
                                             : random.Between(-6, 6);
                op = "Offset(" + std::to_string(dx) + "," + std::to_string(dy) + ")";
                region.Offset(dx, dy);
                model = model.Where([&](int x, int y, bool) { return model.At(x - dx, y - dy); });
                break;
            }
            default:
                if (random.Between(0, 3) == 0) {
                    op = "Clear";
                    region.Clear();
                    model = Pixels();
                } else {
                    const Rect r = GridRect(random);
                    op = "Region" + Describe(r);
                    region = Region(r);
                    model = Fill(r);
                }
                break;
        }
        SCOPED_TRACE("seed " + std::to_string(GetParam()) + " step " + std::to_string(step) + " " +
                     op + (self ? " with itself" : ""));

        const char* broken = Region::BrokenInvariant(region.Rects());
        ASSERT_EQ(broken, nullptr) << broken;
        Pixels got;
        ASSERT_TRUE(PixelsOf(region, &got));
        ASSERT_TRUE(got == model);
        ASSERT_EQ(region.Area(), model.Count());
        ASSERT_EQ(region.Empty(), model.Count() == 0);
        ASSERT_EQ(region.Bounds(), model.Bounds());
        for (int y = -2; y < kSize + 2; ++y)
            for (int x = -2; x < kSize + 2; ++x)
                ASSERT_EQ(region.Contains(x, y), model.At(x, y)) << x << "," << y;
        for (int i = 0; i < 8; ++i) {
            const Rect r = LooseRect(random);
            const Pixels in =
                Fill(r).Where([&](int x, int y, bool hit) { return hit && model.At(x, y); });
            ASSERT_EQ(region.Intersects(r), in.Count() > 0) << Describe(r);
        }
        // The same pixels cut differently are the same region; one pixel
        // more or less is not.
        const Region same = RegionOf(model);
        ASSERT_TRUE(region.SameAs(same));
        ASSERT_TRUE(same.SameAs(region));
        Pixels changed = model;
        changed.Flip(random.Between(0, kSize - 1), random.Between(0, kSize - 1));
        const Region different = RegionOf(changed);
        ASSERT_FALSE(region.SameAs(different));
        ASSERT_FALSE(different.SameAs(region));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RegionModel, ::testing::Values(1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
