/* Heap allocations counted, and the one armed made to fail (allocfailure.h). Each function
 * counts, then hands the request to the C library's own allocator (its __libc_ entry points),
 * whose free releases the blocks. */
#include "tests/support/allocfailure.h"

#include <errno.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void* __libc_valloc(size_t size);
extern void* __libc_pvalloc(size_t size);

static atomic_long counted;
static atomic_long failAt;
static atomic_int fired;
static _Atomic(void*) caller;

void AllocFailureArm(long n) {
  atomic_store(&failAt, 0);
  atomic_store(&fired, 0);
  atomic_store(&caller, NULL);
  atomic_store(&counted, 0);
  atomic_store(&failAt, n);
}

long AllocFailureCount(void) { return atomic_load(&counted); }

int AllocFailureFired(void) { return atomic_load(&fired); }

void* AllocFailureCaller(void) { return atomic_load(&caller); }

/* Counts one allocation made from the code at from; 1 (errno ENOMEM) when it is the one armed. */
static int Refused(void* from) {
  const long n = atomic_fetch_add_explicit(&counted, 1, memory_order_relaxed) + 1;
  if (n != atomic_load_explicit(&failAt, memory_order_relaxed)) return 0;
  atomic_store(&caller, from);
  atomic_store(&fired, 1);
  errno = ENOMEM;
  return 1;
}

void* malloc(size_t size) { return Refused(__builtin_return_address(0)) ? NULL : __libc_malloc(size); }

void* calloc(size_t count, size_t size) {
  return Refused(__builtin_return_address(0)) ? NULL : __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  /* realloc of a block to 0 bytes frees it: no allocation. */
  if (block != NULL && size == 0) return __libc_realloc(block, size);
  return Refused(__builtin_return_address(0)) ? NULL : __libc_realloc(block, size);
}

void* reallocarray(void* block, size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    errno = ENOMEM;
    return NULL;
  }
  return realloc(block, count * size);
}

void* memalign(size_t alignment, size_t size) {
  return Refused(__builtin_return_address(0)) ? NULL : __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** block, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  void* p = memalign(alignment, size);
  if (p == NULL) return ENOMEM;
  *block = p;
  return 0;
}

void* valloc(size_t size) { return Refused(__builtin_return_address(0)) ? NULL : __libc_valloc(size); }

void* pvalloc(size_t size) { return Refused(__builtin_return_address(0)) ? NULL : __libc_pvalloc(size); }
