/* damage.c - the screen's damage as one flat list of integers. */
#include "damage.h"

#include "w16host.h"

/* As many as the platform records before it merges. */
#define MAX_DAMAGE 64

const int *TakeDamageList(void) {
    static RECT damage[MAX_DAMAGE];
    static int list[1 + 4 * MAX_DAMAGE];
    const int count = W16TakeScreenDamage(damage, MAX_DAMAGE);
    int i;
    list[0] = count;
    for (i = 0; i < count; ++i) {
        list[1 + 4 * i] = damage[i].left;
        list[2 + 4 * i] = damage[i].top;
        list[3 + 4 * i] = damage[i].right;
        list[4 + 4 * i] = damage[i].bottom;
    }
    return list;
}
