/*
 * Refills the stream's buffer from the descriptor when its characters run out.
 */
#include "ScriptInput.h"

#include "engine/platform/Termination.h"

#include <cerrno>
#include <unistd.h>

ScriptInput::int_type ScriptInput::underflow() {
    for (;;) {
        const ssize_t count = ::read(fd_, buffer_, sizeof buffer_);
        if (count > 0) {
            // Whatever one read delivers is handed on at once, so a short line on a pipe need not
            // fill the buffer.
            setg(buffer_, buffer_, buffer_ + count);
            return traits_type::to_int_type(buffer_[0]);
        }
        if (count < 0 && errno == EINTR && !engine::terminationSignal()) continue;
        return traits_type::eof();
    }
}
