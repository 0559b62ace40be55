#include "engine/crypto/TripleDes.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

namespace engine {
namespace {

constexpr std::size_t kBlock = 8;
// A save is tens of kilobytes: at 8 KB a piece it makes about six pieces, and more threads would wait idle.
constexpr unsigned kAutomaticThreads = 6;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Two-key EDE is three-key EDE with K3 = K1; the three-key cipher is always in OpenSSL's default provider,
// so we use it with K1|K2|K1 and get the same bytes as "des-ede-ecb".
struct ExpandedKey {
    explicit ExpandedKey(const TripleDes::Key& key) {
        for (std::size_t i = 0; i < 16; ++i) bytes[i] = key[i];
        for (std::size_t i = 0; i < 8; ++i) bytes[16 + i] = key[i];
    }
    ~ExpandedKey() { OPENSSL_cleanse(bytes, sizeof(bytes)); }
    ExpandedKey(const ExpandedKey&) = delete;
    ExpandedKey& operator=(const ExpandedKey&) = delete;

    unsigned char bytes[24];
};

// A run of whole blocks of the input, and what became of it. Only the last piece holds the padding.
struct Piece {
    std::size_t offset = 0;
    std::size_t size = 0;
    std::size_t written = 0;
    bool ok = false;
};

bool RunPiece(const unsigned char* in, std::size_t size, unsigned char* out, std::size_t& written,
              const unsigned char* key, bool encrypt, bool padded) {
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_des_ede3_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1)
        return false;
    if (!padded && EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1) return false;
    int first = 0;
    int last = 0;
    if (EVP_CipherUpdate(context.get(), out, &first, in, static_cast<int>(size)) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + first, &last) != 1) {
        return false;
    }
    written = static_cast<std::size_t>(first + last);
    return true;
}

// A few worker threads kept for the life of the process: starting fresh threads for every call added a tenth
// to a third to a save-sized call. A call's pieces are shared out by a counter that the caller draws from
// too, so a call always finishes, even with every worker busy with another call or none started.
class PiecePool {
public:
    // The pool, made on first use with as many workers as the automatic choice of threads needs besides the
    // caller. In a child process made by fork the workers do not exist and a lock may have been copied while
    // held: the pool stays unused there. Never destroyed: a call made while the program's statics are torn
    // down still finds it, and exit never waits for (or on) a worker.
    static PiecePool* Shared() {
        static PiecePool* pool =
            new PiecePool(std::max(1u, std::min(std::thread::hardware_concurrency(), kAutomaticThreads)) - 1);
        return getpid() == pool->_owner ? pool : nullptr;
    }

    /// Calls work(0) to work(count - 1), each once, on the workers and this thread; returns when all are done.
    void Run(std::size_t count, const std::function<void(std::size_t)>& work) {
        auto job = std::make_shared<Job>(work, count);
        {
            std::lock_guard lock(_mutex);
            _jobs.push_back(job);
        }
        _wake.notify_all();
        job->Work();
        {
            std::unique_lock lock(job->mutex);
            job->finished.wait(lock, [&] { return job->done == count; });
        }
        std::lock_guard lock(_mutex);
        std::erase(_jobs, job);
    }

    std::size_t Workers() const { return _workers.size(); }

private:
    struct Job {
        Job(const std::function<void(std::size_t)>& task, std::size_t pieces) : work(task), count(pieces) {}

        bool Exhausted() const { return next.load() >= count; }
        void Work() {
            for (std::size_t index; (index = next.fetch_add(1)) < count;) {
                work(index);
                if (done.fetch_add(1) + 1 == count) {
                    std::lock_guard lock(mutex);
                    finished.notify_all();
                }
            }
        }

        const std::function<void(std::size_t)>& work; // the caller's: it waits until every piece is done
        const std::size_t count;
        std::atomic<std::size_t> next{0};
        std::atomic<std::size_t> done{0};
        std::mutex mutex;
        std::condition_variable finished;
    };

    explicit PiecePool(unsigned workers) : _owner(getpid()) {
        for (unsigned i = 0; i < workers; ++i) {
            try {
                _workers.emplace_back([this] { WorkerLoop(); });
            } catch (const std::exception&) {
                break; // fewer workers: callers do the rest of the work themselves
            }
        }
    }

    void WorkerLoop() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [&] {
                    while (!_jobs.empty() && _jobs.front()->Exhausted()) _jobs.pop_front();
                    return !_jobs.empty();
                });
                job = _jobs.front();
            }
            job->Work();
        }
    }

    const pid_t _owner;
    std::vector<std::thread> _workers;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::shared_ptr<Job>> _jobs;
};

unsigned ThreadLimit(const TripleDes::Parallelism& split) {
    if (split.maxThreads > 0) return split.maxThreads;
    return std::clamp(std::thread::hardware_concurrency(), 1u, kAutomaticThreads);
}

// Splits the whole blocks evenly; an encipher's last partial block rides with the last piece.
std::vector<Piece> SplitInput(std::size_t size, const TripleDes::Parallelism& split) {
    std::size_t blocks = size / kBlock;
    std::size_t minBlocks = split.minPieceBytes / kBlock + (split.minPieceBytes % kBlock != 0 ? 1 : 0);
    minBlocks = std::max<std::size_t>(minBlocks, 1);
    std::size_t count = std::clamp<std::size_t>(blocks / minBlocks, 1, ThreadLimit(split));
    std::vector<Piece> pieces(count);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < count; ++i) {
        pieces[i].offset = offset;
        pieces[i].size = (blocks / count + (i < blocks % count ? 1 : 0)) * kBlock;
        offset += pieces[i].size;
    }
    pieces.back().size += size - offset;
    return pieces;
}

// The cipher over the whole input; `padded`: the last piece adds (enciphering) or checks and strips
// (deciphering) the padding, else the input is whole blocks taken as they are.
std::optional<std::string> Run(std::string_view input, const TripleDes::Key& key, bool encrypt,
                               const TripleDes::Parallelism& split, bool padded = true) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlock) return std::nullopt;
    ExpandedKey fullKey(key);
    std::vector<Piece> pieces = SplitInput(input.size(), split);
    std::string output(input.size() + (padded ? kBlock : 0), '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    auto* out = reinterpret_cast<unsigned char*>(output.data());

    std::function<void(std::size_t)> runPiece = [&](std::size_t index) {
        Piece& piece = pieces[index];
        piece.ok = RunPiece(in + piece.offset, piece.size, out + piece.offset, piece.written, fullKey.bytes, encrypt,
                            padded && index + 1 == pieces.size());
        // A failed padding check leaves a record on OpenSSL's per-thread error queue; drop it so that it is
        // neither printed nor mistaken for a later failure.
        ERR_clear_error();
    };
    PiecePool* pool = pieces.size() > 1 ? PiecePool::Shared() : nullptr;
    if (pool != nullptr && pool->Workers() > 0) {
        pool->Run(pieces.size(), runPiece);
    } else {
        for (std::size_t i = 0; i < pieces.size(); ++i) runPiece(i);
    }

    bool ok = true;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ok = ok && pieces[i].ok && ((padded && i + 1 == pieces.size()) || pieces[i].written == pieces[i].size);
    }
    if (!ok) {
        OPENSSL_cleanse(output.data(), output.size());
        return std::nullopt;
    }
    output.resize(pieces.back().offset + pieces.back().written);
    return output;
}

// Blocks lately enciphered or deciphered under the last key used, each as its plain and its cipher bytes:
// ECB turns a block into the same bytes wherever it stands. Direct-mapped by the plain block: a newer block
// takes the slot of an older one. Guarded by its mutex; never destroyed, as the pool. Unused in a child made
// by fork, where the mutex may have been copied while held.
class BlockMemo {
public:
    static constexpr unsigned kSlotBits = 15;  // 32768 slots of 16 bytes: half a megabyte
    // Texts shorter than this go straight through the cipher: the table would save them little.
    static constexpr std::size_t kMinBytes = 1024;

    static BlockMemo* Shared() {
        static BlockMemo* memo = new BlockMemo();
        return getpid() == memo->_owner ? memo : nullptr;
    }

    std::mutex mutex;

    /// Makes the table the one of `key`, emptying it when it held another key's blocks.
    void Use(const TripleDes::Key& key) {
        if (_slots.empty()) {
            _slots.resize(std::size_t{1} << kSlotBits);
            _used.resize(_slots.size());
        } else if (_key == key) {
            return;
        } else {
            OPENSSL_cleanse(_slots.data(), _slots.size() * sizeof(Slot));
            std::fill(_used.begin(), _used.end(), 0);
        }
        _key = key;
    }
    bool Find(std::uint64_t plain, std::uint64_t& cipher) const {
        const std::size_t slot = SlotOf(plain);
        if (!_used[slot] || _slots[slot].plain != plain) return false;
        cipher = _slots[slot].cipher;
        return true;
    }
    void Add(std::uint64_t plain, std::uint64_t cipher) {
        const std::size_t slot = SlotOf(plain);
        _slots[slot] = {plain, cipher};
        _used[slot] = 1;
    }

private:
    struct Slot {
        std::uint64_t plain = 0;
        std::uint64_t cipher = 0;
    };
    BlockMemo() : _owner(getpid()) {}
    static std::size_t SlotOf(std::uint64_t plain) {
        return static_cast<std::size_t>((plain * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
    }

    const pid_t _owner;
    TripleDes::Key _key{};
    std::vector<Slot> _slots;
    std::vector<unsigned char> _used;
};

std::uint64_t BlockAt(const char* p) {
    std::uint64_t block;
    std::memcpy(&block, p, kBlock);
    return block;
}

// Enciphers with PKCS7 padding through the memo: the blocks found there are copied, the others are gathered
// and enciphered in one (split) pass, then kept.
std::optional<std::string> EncipherRemembering(std::string_view plain, const TripleDes::Key& key,
                                               const TripleDes::Parallelism& split, BlockMemo& memo) {
    if (plain.size() > static_cast<std::size_t>(INT_MAX) - kBlock) return std::nullopt;
    const std::size_t whole = plain.size() / kBlock;
    const std::size_t blocks = whole + 1;
    // The last block: what is left of the text, then the padding.
    char last[kBlock];
    const std::size_t rest = plain.size() - whole * kBlock;
    std::memcpy(last, plain.data() + whole * kBlock, rest);
    std::memset(last + rest, static_cast<int>(kBlock - rest), kBlock - rest);
    auto plainBlock = [&](std::size_t i) { return i < whole ? BlockAt(plain.data() + i * kBlock) : BlockAt(last); };

    std::string output(blocks * kBlock, '\0');
    std::vector<std::uint32_t> missing;
    {
        std::lock_guard lock(memo.mutex);
        memo.Use(key);
        for (std::size_t i = 0; i < blocks; ++i) {
            std::uint64_t cipher;
            if (memo.Find(plainBlock(i), cipher)) std::memcpy(output.data() + i * kBlock, &cipher, kBlock);
            else missing.push_back(static_cast<std::uint32_t>(i));
        }
    }
    if (!missing.empty()) {
        std::string gathered(missing.size() * kBlock, '\0');
        for (std::size_t m = 0; m < missing.size(); ++m) {
            const std::uint64_t block = plainBlock(missing[m]);
            std::memcpy(gathered.data() + m * kBlock, &block, kBlock);
        }
        std::optional<std::string> fresh = Run(gathered, key, true, split, false);
        if (fresh) {
            std::lock_guard lock(memo.mutex);
            memo.Use(key);
            for (std::size_t m = 0; m < missing.size(); ++m) {
                std::memcpy(output.data() + missing[m] * kBlock, fresh->data() + m * kBlock, kBlock);
                memo.Add(BlockAt(gathered.data() + m * kBlock), BlockAt(fresh->data() + m * kBlock));
            }
        }
        OPENSSL_cleanse(gathered.data(), gathered.size());
        if (!fresh) {
            OPENSSL_cleanse(last, sizeof(last));
            OPENSSL_cleanse(output.data(), output.size());
            return std::nullopt;
        }
    }
    OPENSSL_cleanse(last, sizeof(last));
    return output;
}

// Keeps the whole blocks of a text just deciphered (so that the first save after a load finds them).
void RememberDeciphered(std::string_view plain, std::string_view cipher, const TripleDes::Key& key, BlockMemo& memo) {
    std::lock_guard lock(memo.mutex);
    memo.Use(key);
    for (std::size_t i = 0; i + kBlock <= plain.size(); i += kBlock)
        memo.Add(BlockAt(plain.data() + i), BlockAt(cipher.data() + i));
}

} // namespace

std::optional<std::string> TripleDes::Encrypt(std::string_view plain, const Key& key) {
    return Encrypt(plain, key, Parallelism{});
}

std::optional<std::string> TripleDes::Encrypt(std::string_view plain, const Key& key, const Parallelism& split) {
    if (split.reuseBlocks && plain.size() >= BlockMemo::kMinBytes)
        if (BlockMemo* memo = BlockMemo::Shared()) return EncipherRemembering(plain, key, split, *memo);
    return Run(plain, key, true, split);
}

std::optional<std::string> TripleDes::Decrypt(std::string_view cipher, const Key& key) {
    return Decrypt(cipher, key, Parallelism{});
}

std::optional<std::string> TripleDes::Decrypt(std::string_view cipher, const Key& key, const Parallelism& split) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    std::optional<std::string> plain = Run(cipher, key, false, split);
    if (plain && split.reuseBlocks && plain->size() >= BlockMemo::kMinBytes)
        if (BlockMemo* memo = BlockMemo::Shared()) RememberDeciphered(*plain, cipher, key, *memo);
    return plain;
}

} // namespace engine
