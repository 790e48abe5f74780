/*
 * Replaces the C library's allocation functions for the process and books each block either to the
 * program or to the graphics driver. Allocating calls end in allocate, which walks up the caller's
 * stack, compares the return addresses with a table of loaded code ranges, and writes size and
 * owner into a header before the block. Freeing reads that header, so the live total of the same
 * owner goes down whoever frees. The bench functions at the end only read or reset the shared
 * atomic totals. Nothing on these paths may allocate through this code unless the per-thread flag
 * inside is set, or the stack walk would recurse.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <link.h>
#include <mutex>
#include <shared_mutex>
#include <unistd.h>
#include <unwind.h>

// glibc's own allocator, under the names it exports for replacements to call.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
// The counter's own code, which the walk up the stack passes over (see COUNTER_CODE).
extern const char __start_allocation_counter_text[];
// The linker supplies these two bounds itself, because the section's name is a valid C identifier.
extern const char __stop_allocation_counter_text[];
}

// The functions that stand between an allocation's caller and the walk up its stack.
#define COUNTER_CODE __attribute__((section("allocation_counter_text"), noinline))

namespace {

// OURS and DRIVER must stay 0 and 1, as they index the totals below. OTHER and UNKNOWN serve only
// during the stack walk and never reach a header.
enum Owner : std::uint8_t { OURS, DRIVER, OTHER, UNKNOWN };

// Every block carries its size and owner just before it, and where the block glibc gave
// starts (aligned blocks start before the header).
struct alignas(16) Header {
    std::size_t size;
    // The pointer to give back to glibc. For an aligned block it can lie well before the header.
    void* base;
    Owner owner;
};
static_assert(sizeof(Header) <= 32);
// A multiple of 16, so a pointer this far into a glibc block keeps malloc's 16-byte alignment.
constexpr std::size_t HEADER = 32;

std::atomic<std::uint64_t> counts[2];
std::atomic<std::int64_t> live[2];
std::atomic<std::int64_t> peaks[2];

// Code ranges of the loaded objects, with their owner.
struct Range {
    std::uintptr_t start;
    std::uintptr_t end;
    Owner owner;
};
constexpr int MAX_RANGES = 1024;
Range ranges[MAX_RANGES];
int rangeCount = 0;
// Load count at the last reading. The starting value matches no real count, so the first refresh
// always reads the objects.
unsigned long long rangesAdds = ~0ull;
std::shared_mutex rangesMutex;
std::mutex rebuildMutex;
// Filled under rebuildMutex and then copied, so lookups wait only for the copy and not for the
// whole reading.
Range staging[MAX_RANGES];

std::atomic<bool> tracing{false};

// Set while a thread is inside the counter, so that what the unwinder allocates is not
// unwound in turn.
thread_local bool inside = false;

bool contains(const char* name, const char* part) {
    return std::strstr(name, part) != nullptr;
}

Owner ownerOfObject(const char* name, bool first) {
    // The dynamic linker lists the main program first, and glibc gives it an empty name.
    if (first || name[0] == '\0') return OURS;
    for (const char* part : {"libEGL", "libGLES", "libGLX", "libGL.so", "libGLdispatch", "libglapi", "/dri/",
                             "_dri.so", "libgallium", "libLLVM", "libgbm", "libdrm"}) {
        if (contains(name, part)) return DRIVER;
    }
    return OTHER;
}

struct Staging {
    int count = 0;
    unsigned long long adds = 0;
    bool first = true;
};

int stageObject(dl_phdr_info* info, std::size_t, void* data) {
    auto* stage = static_cast<Staging*>(data);
    stage->adds = info->dlpi_adds;
    const Owner owner = ownerOfObject(info->dlpi_name ? info->dlpi_name : "", stage->first);
    stage->first = false;
    for (int i = 0; i < info->dlpi_phnum && stage->count < MAX_RANGES; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        // Return addresses lie only in executable segments, so the others are left out.
        if (header.p_type != PT_LOAD || !(header.p_flags & PF_X)) continue;
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        staging[stage->count++] = {start, start + header.p_memsz, owner};
    }
    return 0;
}

int readAdds(dl_phdr_info* info, std::size_t, void* data) {
    *static_cast<unsigned long long*>(data) = info->dlpi_adds;
    // A non-zero result ends the iteration: the load count is the same for every object, so the
    // first is enough.
    return 1;
}

// Reads the loaded objects again when some were loaded since the last reading. Skipped
// while another thread does it.
void refreshRanges() {
    std::unique_lock rebuild(rebuildMutex, std::try_to_lock);
    if (!rebuild) return;
    unsigned long long adds = 0;
    dl_iterate_phdr(readAdds, &adds);
    {
        std::shared_lock read(rangesMutex);
        if (adds == rangesAdds) return;
    }
    Staging stage;
    dl_iterate_phdr(stageObject, &stage);
    std::unique_lock write(rangesMutex);
    std::memcpy(ranges, staging, sizeof(Range) * static_cast<std::size_t>(stage.count));
    rangeCount = stage.count;
    rangesAdds = stage.adds;
}

Owner ownerOfAddress(std::uintptr_t address) {
    std::shared_lock read(rangesMutex);
    for (int i = 0; i < rangeCount; ++i) {
        if (address >= ranges[i].start && address < ranges[i].end) return ranges[i].owner;
    }
    return UNKNOWN;
}

struct Walk {
    Owner owner = OURS;
    int frames = 0;
};

// Runs once per frame, innermost first, and stops at the first one belonging to the program or the
// driver. Other libraries are passed over, so a string growing inside the C++ library is booked to
// whoever called it. A walk that finds neither within 128 frames keeps the default, OURS.
_Unwind_Reason_Code visitFrame(_Unwind_Context* context, void* data) {
    auto* walk = static_cast<Walk*>(data);
    if (++walk->frames > 128) return _URC_END_OF_STACK;
    const auto address = static_cast<std::uintptr_t>(_Unwind_GetIP(context));
    if (address == 0) return _URC_END_OF_STACK;
    if (address >= reinterpret_cast<std::uintptr_t>(__start_allocation_counter_text) &&
        address < reinterpret_cast<std::uintptr_t>(__stop_allocation_counter_text)) {
        return _URC_NO_REASON;
    }
    Owner owner = ownerOfAddress(address);
    if (owner == UNKNOWN) {
        // The address may belong to a library loaded since the last reading. If it is still
        // unknown afterwards, the frame is passed over.
        refreshRanges();
        owner = ownerOfAddress(address);
    }
    if (owner == OURS || owner == DRIVER) {
        walk->owner = owner;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

COUNTER_CODE Owner ownerOfCaller() {
    Walk walk;
    _Unwind_Backtrace(visitFrame, &walk);
    return walk.owner;
}

COUNTER_CODE void* allocate(std::size_t size, std::size_t alignment) {
    // The lead is at most HEADER + alignment - 1, hence the allowance for both.
    if (size > PTRDIFF_MAX - HEADER - alignment) return nullptr;
    Owner owner = OURS;
    if (!inside) {
        inside = true;
        owner = ownerOfCaller();
        if (owner == OURS && tracing.load(std::memory_order_relaxed)) {
            void* frames[32];
            const int count = backtrace(frames, 32);
            static constexpr char line[] = "--- our allocation:\n";
            // Written straight to the descriptor, as buffered output could allocate.
            [[maybe_unused]] const auto written = write(STDERR_FILENO, line, sizeof line - 1);
            backtrace_symbols_fd(frames, count, STDERR_FILENO);
        }
        inside = false;
    }
    const bool aligned = alignment > 16;
    // The lead is HEADER rounded up to a multiple of the alignment, so the returned pointer stays
    // aligned: 64 for an alignment of 64, 4096 for 4096.
    const std::size_t lead = aligned ? ((HEADER + alignment - 1) / alignment) * alignment : HEADER;
    void* base = aligned ? __libc_memalign(alignment, size + lead) : __libc_malloc(size + lead);
    if (!base) return nullptr;
    char* pointer = static_cast<char*>(base) + lead;
    auto* header = reinterpret_cast<Header*>(pointer - HEADER);
    header->size = size;
    header->base = base;
    header->owner = owner;
    counts[owner].fetch_add(1, std::memory_order_relaxed);
    const std::int64_t now = live[owner].fetch_add(static_cast<std::int64_t>(size), std::memory_order_relaxed) +
                             static_cast<std::int64_t>(size);
    std::int64_t peak = peaks[owner].load(std::memory_order_relaxed);
    // A failed exchange loads the current peak into peak, so the loop ends once another thread has
    // stored a value at least as high.
    while (now > peak && !peaks[owner].compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return pointer;
}

Header* headerOf(void* pointer) {
    return reinterpret_cast<Header*>(static_cast<char*>(pointer) - HEADER);
}

void release(void* pointer) {
    if (!pointer) return;
    Header* header = headerOf(pointer);
    live[header->owner].fetch_sub(static_cast<std::int64_t>(header->size), std::memory_order_relaxed);
    __libc_free(header->base);
}

bool validAlignment(std::size_t alignment) {
    return alignment != 0 && (alignment & (alignment - 1)) == 0;
}

} // namespace

extern "C" {

COUNTER_CODE void* malloc(std::size_t size) {
    void* pointer = allocate(size, 16);
    if (!pointer) errno = ENOMEM;
    return pointer;
}

void free(void* pointer) {
    release(pointer);
}

COUNTER_CODE void* calloc(std::size_t count, std::size_t size) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    void* pointer = malloc(bytes);
    if (pointer) std::memset(pointer, 0, bytes);
    return pointer;
}

// Always moves the block, and the new one is booked to the present caller. Both exist during the
// copy: growing 100 bytes to 200 raises the live total, and perhaps the peak, by 200 before 100 is
// taken off. If the new block cannot be had, the old one stays valid.
COUNTER_CODE void* realloc(void* pointer, std::size_t size) {
    if (!pointer) return malloc(size);
    if (size == 0) {
        release(pointer);
        return nullptr;
    }
    void* moved = malloc(size);
    if (!moved) return nullptr;
    const std::size_t old = headerOf(pointer)->size;
    std::memcpy(moved, pointer, old < size ? old : size);
    release(pointer);
    return moved;
}

COUNTER_CODE void* reallocarray(void* pointer, std::size_t count, std::size_t size) {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(pointer, bytes);
}

COUNTER_CODE void* memalign(std::size_t alignment, std::size_t size) {
    if (!validAlignment(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    void* pointer = allocate(size, alignment);
    if (!pointer) errno = ENOMEM;
    return pointer;
}

COUNTER_CODE void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

// Reports failure by its result rather than through errno, and leaves the caller's pointer
// untouched then.
COUNTER_CODE int posix_memalign(void** result, std::size_t alignment, std::size_t size) {
    if (!validAlignment(alignment) || alignment % sizeof(void*) != 0) return EINVAL;
    void* pointer = allocate(size, alignment);
    if (!pointer) return ENOMEM;
    *result = pointer;
    return 0;
}

COUNTER_CODE void* valloc(std::size_t size) {
    return memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

COUNTER_CODE void* pvalloc(std::size_t size) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages: with pages of 4096 bytes, 5000 becomes 8192.
    return memalign(page, (size + page - 1) / page * page);
}

std::size_t malloc_usable_size(void* pointer) {
    // The size asked for, without any slack glibc added, since realloc copies no more than that.
    return pointer ? headerOf(pointer)->size : 0;
}
}

namespace bench {

Heap allocationsSoFar() {
    return {counts[OURS].load(), counts[DRIVER].load()};
}

Heap bytesInUse() {
    return {static_cast<std::uint64_t>(live[OURS].load()), static_cast<std::uint64_t>(live[DRIVER].load())};
}

Heap peakBytes() {
    return {static_cast<std::uint64_t>(peaks[OURS].load()), static_cast<std::uint64_t>(peaks[DRIVER].load())};
}

void traceOurAllocations(bool on) {
    tracing.store(on);
}

void resetPeak() {
    // The peak restarts from what is in use now, not from zero, so blocks still held count towards
    // the next one.
    for (const Owner owner : {OURS, DRIVER}) peaks[owner].store(live[owner].load());
}

} // namespace bench
