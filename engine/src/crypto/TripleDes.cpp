#include "engine/crypto/TripleDes.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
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

std::optional<std::string> Run(std::string_view input, const TripleDes::Key& key, bool encrypt,
                               const TripleDes::Parallelism& split) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kBlock) return std::nullopt;
    ExpandedKey fullKey(key);
    std::vector<Piece> pieces = SplitInput(input.size(), split);
    std::string output(input.size() + kBlock, '\0');
    const auto* in = reinterpret_cast<const unsigned char*>(input.data());
    auto* out = reinterpret_cast<unsigned char*>(output.data());

    std::function<void(std::size_t)> runPiece = [&](std::size_t index) {
        Piece& piece = pieces[index];
        piece.ok = RunPiece(in + piece.offset, piece.size, out + piece.offset, piece.written, fullKey.bytes, encrypt,
                            index + 1 == pieces.size());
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
        ok = ok && pieces[i].ok && (i + 1 == pieces.size() || pieces[i].written == pieces[i].size);
    }
    if (!ok) {
        OPENSSL_cleanse(output.data(), output.size());
        return std::nullopt;
    }
    output.resize(pieces.back().offset + pieces.back().written);
    return output;
}

} // namespace

std::optional<std::string> TripleDes::Encrypt(std::string_view plain, const Key& key) {
    return Encrypt(plain, key, Parallelism{});
}

std::optional<std::string> TripleDes::Encrypt(std::string_view plain, const Key& key, const Parallelism& split) {
    return Run(plain, key, true, split);
}

std::optional<std::string> TripleDes::Decrypt(std::string_view cipher, const Key& key) {
    return Decrypt(cipher, key, Parallelism{});
}

std::optional<std::string> TripleDes::Decrypt(std::string_view cipher, const Key& key, const Parallelism& split) {
    if (cipher.empty() || cipher.size() % kBlock != 0) return std::nullopt;
    return Run(cipher, key, false, split);
}

} // namespace engine
