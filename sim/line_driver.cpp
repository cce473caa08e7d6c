// The driver's main loop: blocks of lines read, answered on one thread or several, written in
// input order; I/O failures reported.
// SPDX-License-Identifier: MIT

#include "line_driver.h"

#include <fcntl.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "line_reader.h"
#include "output_sink.h"

namespace tavrelo {

namespace {

// A block closes at this many bytes of input even when it has fewer lines.
constexpr std::size_t kBlockBytes = std::size_t{1} << 18;
// Blocks in flight at most, whatever the number of threads.
constexpr std::size_t kMaxBlocks = 64;

int ReportIoError(const DriverIo& io, const char* what, int error) {
    std::fprintf(stderr, "%s: cannot %s: %s\n", io.program, what, std::strerror(error));
    return kStatusIoError;
}

int ReadFailure(const DriverIo& io, int error) { return ReportIoError(io, "read the input", error); }

int WriteFailure(const DriverIo& io, int error) {
    return ReportIoError(io, "write the output", error);
}

// A failed write: a regular file is cut back to its complete answers, and says how many.
int WriteFailure(const DriverIo& io, OutputSink& sink, const LineMode& mode) {
    const int status = WriteFailure(io, sink.Error());
    if (const std::optional<std::uint64_t> answers = sink.CutToCompleteAnswers(mode.lineAnswers)) {
        std::fprintf(stderr, "%s: the output file was cut back to its %llu complete answers\n", io.program,
                     static_cast<unsigned long long>(*answers));
    }
    return status;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A run of consecutive input lines and, once answered, their answers. The reader only copies
// the lines' bytes; the thread that answers them cuts them apart.
struct Block {
    std::string text;  // the lines, each ending in '\n' (a line over the bound as "\n" alone)
    std::uint64_t firstNumber = 0;      // the number of the first line in text
    std::vector<std::uint64_t> tooLong;  // the numbers of the lines over the bound, in order
    std::uint64_t firstAnswered = 0;     // the number of the first line the mode is given, if here
    std::vector<InputLine> lines;
    std::string output;
    std::string diagnostics;  // for stderr, written after the output
    bool wellFormed = true;
    std::uint64_t sequence = 0;
};

// What the reader has seen of the input so far.
struct ReadState {
    bool answered = false;  // a line has gone to the mode
};

// The line as the mode sees it: a byte-order mark at its start dropped. Files joined with
// cat bring one to the start of each file's first line, not only the input's.
std::string_view LineText(std::string_view line) {
    if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    return line;
}

// Calls visit(text, number, tooLong) for each line of the block, in order, until it returns
// false.
template <typename Visit>
void ForEachLine(const Block& block, Visit visit) {
    std::string_view rest = block.text;
    std::uint64_t number = block.firstNumber;
    auto tooLong = block.tooLong.begin();
    while (!rest.empty()) {
        const std::size_t newline = rest.find('\n');  // every line ends in one
        const bool over = tooLong != block.tooLong.end() && *tooLong == number;
        if (over) ++tooLong;
        if (!visit(LineText(rest.substr(0, newline)), number, over)) return;
        rest.remove_prefix(newline + 1);
        ++number;
    }
}

// Fills the block with the next lines; false when the input gave none (at its end or on an
// error, which the reader keeps).
bool ReadBlock(LineReader& reader, std::size_t linesPerBlock, ReadState& state, Block& block) {
    block.text.clear();
    block.tooLong.clear();
    block.firstNumber = reader.LineNumber() + 1;
    block.firstAnswered = 0;
    std::size_t count = 0;
    while (count < linesPerBlock && block.text.size() < kBlockBytes) {
        const std::size_t taken =
            reader.TakeLines(block.text, linesPerBlock - count, kBlockBytes - block.text.size());
        if (taken > 0) {
            count += taken;
            continue;
        }
        // The next line is not all in the reader's buffer yet, over the bound, or not there.
        std::string_view line;
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End || status == LineReader::Status::Error) break;
        if (status == LineReader::Status::TooLong) {
            block.tooLong.push_back(reader.LineNumber());
        } else {
            block.text.append(line);
        }
        block.text += '\n';
        ++count;
    }
    if (!state.answered) {
        // Until the first line for the mode is found, each line is looked at here.
        ForEachLine(block, [&](std::string_view text, std::uint64_t number, bool over) {
            if (!over && IsSkippedLine(text)) return true;
            block.firstAnswered = number;
            state.answered = true;
            return false;
        });
    }
    return count > 0;
}

// Cuts the block's text into the lines the mode is given.
void CutLines(Block& block) {
    block.lines.clear();
    ForEachLine(block, [&block](std::string_view text, std::uint64_t number, bool over) {
        if (!over && IsSkippedLine(text)) return true;
        InputLine entry;
        entry.number = number;
        entry.tooLong = over;
        entry.first = number == block.firstAnswered;
        if (!over) entry.text = text;
        block.lines.push_back(entry);
        return true;
    });
}

// The block's messages for stderr, in order; the output they follow has been handed to the
// sink (it may still be in its buffer: stderr and stdout were never in step).
void WriteDiagnostics(const Block& block) {
    if (!block.diagnostics.empty()) {
        std::fwrite(block.diagnostics.data(), 1, block.diagnostics.size(), stderr);
    }
}

// The answers a block's output holds: one for each line given to the mode that is not skipped.
std::uint64_t AnswersIn(const Block& block) {
    std::uint64_t answers = 0;
    for (const InputLine& line : block.lines) answers += line.tooLong || !IsSkippedLine(line.text) ? 1 : 0;
    return answers;
}

void Answer(const LineMode& mode, Block& block) {
    CutLines(block);
    block.output.clear();
    block.diagnostics.clear();
    block.wellFormed = mode.lines(block.lines, block.output, block.diagnostics);
}

int Finish(const DriverIo& io, const LineReader& reader, OutputSink& sink, const LineMode& mode, bool wellFormed) {
    if (!sink.Flush()) return WriteFailure(io, sink, mode);
    if (reader.Error() != 0) return ReadFailure(io, reader.Error());
    return wellFormed ? kStatusSuccess : kStatusMalformed;
}

int RunOneThread(const LineMode& mode, LineReader& reader, OutputSink& sink, const DriverIo& io) {
    bool wellFormed = true;
    std::uint64_t answers = 0;
    Block block;
    ReadState state;
    while (ReadBlock(reader, mode.linesPerBlock, state, block)) {
        Answer(mode, block);
        wellFormed &= block.wellFormed;
        if (!sink.Write(block.output)) return WriteFailure(io, sink, mode);
        sink.MarkAnswers(answers += AnswersIn(block));
        WriteDiagnostics(block);
    }
    return Finish(io, reader, sink, mode, wellFormed);
}

// The reader (the calling thread) hands blocks to the workers; the writer takes them back in
// the order they were read. A fixed set of blocks circulates, so memory stays bounded.
class Pipeline {
public:
    Pipeline(const LineMode& mode, unsigned workers)
        : mode_(mode), slots_(std::min<std::size_t>(kMaxBlocks, 3 * std::size_t{workers} + 2)) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            blocks_.push_back(std::make_unique<Block>());
            free_.push_back(blocks_.back().get());
        }
        for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
    }

    int Run(LineReader& reader, OutputSink& sink, const DriverIo& io) {
        std::thread writer([this, &sink] { Write(sink); });
        std::uint64_t sequence = 0;
        ReadState state;
        for (;;) {
            Block* block = TakeFree();
            if (block == nullptr) break;  // the writer failed
            if (!ReadBlock(reader, mode_.linesPerBlock, state, *block)) {
                Return(block);
                break;
            }
            block->sequence = sequence++;
            Queue(block);
        }
        {
            std::lock_guard lock(mutex_);
            total_ = sequence;
            reading_ = false;
        }
        workQueued_.notify_all();
        blockAnswered_.notify_all();
        writer.join();
        for (std::thread& worker : workers_) worker.join();
        if (sink.Failed()) return WriteFailure(io, sink, mode_);
        return Finish(io, reader, sink, mode_, wellFormed_);
    }

private:
    Block* TakeFree() {
        std::unique_lock lock(mutex_);
        blockFreed_.wait(lock, [this] { return !free_.empty() || failed_; });
        if (failed_) return nullptr;
        Block* block = free_.back();
        free_.pop_back();
        return block;
    }

    void Return(Block* block) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(block);
        }
        blockFreed_.notify_one();
    }

    void Queue(Block* block) {
        {
            std::lock_guard lock(mutex_);
            work_.push_back(block);
        }
        workQueued_.notify_one();
    }

    void Work() {
        const LineMode mode = mode_;  // this thread's own state
        for (;;) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                workQueued_.wait(lock, [this] { return !work_.empty() || !reading_; });
                if (work_.empty()) return;
                block = work_.front();
                work_.erase(work_.begin());
            }
            if (!failed_) Answer(mode, *block);
            {
                std::lock_guard lock(mutex_);
                slots_[block->sequence % slots_.size()] = block;
            }
            blockAnswered_.notify_one();  // only the writer waits for it
        }
    }

    void Write(OutputSink& sink) {
        for (std::uint64_t next = 0;; ++next) {
            Block* block = nullptr;
            {
                std::unique_lock lock(mutex_);
                Block** slot = &slots_[next % slots_.size()];
                blockAnswered_.wait(lock, [&] {
                    return (*slot != nullptr && (*slot)->sequence == next) ||
                           (!reading_ && next == total_);
                });
                if (*slot == nullptr || (*slot)->sequence != next) return;  // all written
                block = *slot;
                *slot = nullptr;
            }
            if (!failed_) {
                wellFormed_ &= block->wellFormed;
                if (!sink.Write(block->output)) {
                    {
                        std::lock_guard lock(mutex_);
                        failed_ = true;
                    }
                    blockFreed_.notify_all();
                } else {
                    sink.MarkAnswers(answers_ += AnswersIn(*block));
                    WriteDiagnostics(*block);
                }
            }
            Return(block);
        }
    }

    const LineMode& mode_;
    std::mutex mutex_;
    // Each side waits on its own: a change wakes only the thread that can act on it.
    std::condition_variable blockFreed_;     // the reader waits for a free block
    std::condition_variable workQueued_;     // workers wait for a block to answer
    std::condition_variable blockAnswered_;  // the writer waits for the next block in order
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Block*> free_;
    std::vector<Block*> work_;
    std::vector<Block*> slots_;  // answered blocks by sequence, waiting for the writer
    std::vector<std::thread> workers_;
    std::uint64_t total_ = 0;
    bool reading_ = true;
    std::atomic<bool> failed_ = false;  // a write failed: stop
    bool wellFormed_ = true;
    std::uint64_t answers_ = 0;  // the writer's: the answers handed to the sink
};

}  // namespace

bool IsSkippedLine(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line.starts_with('#') || line.find_first_not_of(' ') == std::string_view::npos;
}

std::string TooLongReason(std::uint64_t number) {
    return "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxLineBytes) +
           " bytes";
}

unsigned AllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

int RunLines(const LineMode& mode, unsigned jobs, DriverIo io) {
    // A closed output would only show at the first write, after all the work.
    if (fcntl(io.output, F_GETFL) == -1) return WriteFailure(io, errno);
    OutputSink::EnlargePipe(io.input);
    OutputSink::EnlargePipe(io.output);
    LineReader reader(io.input);
    OutputSink sink(io.output);
    sink.Write(mode.prologue);
    sink.MarkAnswers(0);
    if (jobs <= 1) return RunOneThread(mode, reader, sink, io);
    Pipeline pipeline(mode, jobs);
    return pipeline.Run(reader, sink, io);
}

}  // namespace tavrelo
