/*
 * A program linked with the library qv_allocfailure (or given it by LD_PRELOAD) has its heap
 * allocations counted, and one of them made to fail on request: malloc, calloc, realloc,
 * reallocarray and the aligned forms. C++'s operator new reaches malloc (libstdc++'s calls it),
 * so it is counted once and throws std::bad_alloc when its malloc fails. The allocations of
 * every thread count. A sanitizer's allocator replaces these functions itself: the library is
 * not for its builds.
 */
#ifndef QV_TESTS_SUPPORT_ALLOCFAILURE_H
#define QV_TESTS_SUPPORT_ALLOCFAILURE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Starts counting afresh: the n-th allocation from now fails (null, errno ENOMEM), that one
 * only; 0 makes none fail. */
void AllocFailureArm(long n);
/* The allocations counted since the last AllocFailureArm. */
long AllocFailureCount(void);
/* Whether the allocation armed has failed since. */
int AllocFailureFired(void);
/* The code that called for the allocation that failed (the return address of the allocating
 * function; for operator new, libstdc++'s), or null. */
void* AllocFailureCaller(void);

#ifdef __cplusplus
}
#endif

#endif
