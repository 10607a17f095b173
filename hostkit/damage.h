/*
 * damage.h - the screen's damage (W16TakeScreenDamage) as one flat list of
 * integers, the form a JavaScript front end reads from the WebAssembly
 * heap. C99 and C++, C linkage.
 */
#ifndef KEXTBAR_HOSTKIT_DAMAGE_H
#define KEXTBAR_HOSTKIT_DAMAGE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Takes the rectangles written since the last call: the count, then left,
 * top, right, bottom of each (screen pixels, right and bottom excluded).
 * The list is valid until the next call. It has room for every rectangle
 * the platform records, so taking them never merges any. */
const int *TakeDamageList(void);

#ifdef __cplusplus
}
#endif

#endif
