/*
 * Completes a temporary file through a series of HTTP requests, each chosen by the answer to the
 * one before. Run repeats Receive until nothing is left to ask; RequestFor turns the current Ask
 * into headers, and Judge accepts the body, chooses the next Ask or throws. The ContentDownload
 * keeps the bytes and the date of the version they belong to, and is restarted or resumed before a
 * body is appended to it.
 */
#include "content/download/resumable_transfer.h"

#include <fmt/core.h>

#include "content/download/download_error.h"

namespace playpen {
namespace {

namespace net = engine::net;

std::optional<int64_t> DateOf(const net::HttpHead& head) {
  return net::ParseHttpDate(head.headers["Last-Modified"]);
}

// Other statuses, such as 500, count as NoResponse although the server did answer.
ErrorCodeEnum CodeOfStatus(int status) {
  if (status == net::kNotFound) return ErrorCodeEnum::NotFound;
  if (status == net::kForbidden) return ErrorCodeEnum::Forbidden;
  return ErrorCodeEnum::NoResponse;
}

}  // namespace

ResumableTransfer::ResumableTransfer(net::HttpRequest request, ContentDownload& file, Listener listener)
    : m_request(std::move(request)), m_file(file), m_listener(std::move(listener)) {}

void ResumableTransfer::Run(const engine::StopSignal& stop) {
  const int64_t limit = m_request.sizeLimit;
  // A file that has reached the limit is fetched anew. With a limit of 1000 and 1000 bytes
  // present, the rest would get a limit of 0, which stands for no limit.
  const bool fitsLimit = limit <= 0 || m_file.length() < limit;
  Ask ask = m_file.isResumable() && fitsLimit ? Ask::WhetherUnchanged : Ask::TheWhole;
  // The handler and the loop share `ask`: what Judge returns is the next question. The handler
  // returns true only when Judge has accepted the body.
  const auto onHead = [&](const net::HttpHead& head) {
    ask = Judge(ask, head);
    return ask == Ask::Nothing;
  };
  const auto onBlock = [&](std::string_view block) {
    m_file.Append(block);
    m_listener.onBytes(block.size());
  };
  while (ask != Ask::Nothing) Receive(ask, stop, onHead, onBlock);

  // A server that gives no length leaves the total unknown, and the check is skipped. After a
  // mismatch the bytes cannot be relied on, so a later attempt must not build on them.
  if (m_totalLength != kUnknownLength && m_file.length() != m_totalLength) {
    const std::string message = fmt::format("{} bytes came in place of {}", m_file.length(), m_totalLength);
    m_file.ForbidResuming();
    throw DownloadFailure(ErrorCodeEnum::UnmatchedLength, message);
  }
  m_file.Flush();
}

void ResumableTransfer::Receive(Ask ask, const engine::StopSignal& stop, const net::HeadHandler& onHead,
                                const engine::io::ByteSink& onBlock) {
  try {
    net::Fetch(RequestFor(ask), stop, onHead, onBlock);
  } catch (const net::HttpError& error) {
    // The same server would only send too much again.
    if (error.kind() == net::HttpError::Kind::TooLong) m_file.ForbidResuming();
    throw;
  }
}

// Both conditional forms need the file's date, so they are asked only of a resumable file. The
// limit covers the whole file: with 1000 allowed and 400 present, the rest may have 600.
net::HttpRequest ResumableTransfer::RequestFor(Ask ask) const {
  net::HttpRequest request = m_request;
  if (ask == Ask::WhetherUnchanged) {
    request.headers.Set("If-Modified-Since", net::FormatHttpDate(*m_file.lastModified()));
  } else if (ask == Ask::TheRest) {
    request.headers.Set("Range", fmt::format("bytes={}-", m_file.length()));
    // If the file has changed since that date, If-Range makes the server send all of it with
    // status 200 in place of a part.
    request.headers.Set("If-Range", net::FormatHttpDate(*m_file.lastModified()));
    // Run asks for the rest only of a file that is shorter than the limit.
    if (request.sizeLimit > 0) request.sizeLimit -= m_file.length();
  }
  return request;
}

ResumableTransfer::Ask ResumableTransfer::Judge(Ask asked, const net::HttpHead& head) {
  // A whole body is a valid answer to any of the questions. The old bytes are given up and the new
  // date is kept for later attempts.
  if (head.status == net::kOk) {
    m_file.Restart(DateOf(head));
    return Accept(head.contentLength.value_or(kUnknownLength));
  }
  if (asked == Ask::WhetherUnchanged && head.status == net::kNotModified) return Ask::TheRest;
  if (asked == Ask::TheRest && head.status == net::kPartialContent) return JudgePart(head);
  // There is nothing after the bytes present, so they cannot be continued and the file is fetched
  // from the start.
  if (asked == Ask::TheRest && head.status == net::kRangeNotSatisfiable) return Ask::TheWhole;
  if (asked == Ask::TheRest && head.status == net::kNotModified) {
    m_file.ForbidResuming();  // Or every later attempt would end here too.
    throw DownloadFailure(ErrorCodeEnum::Abort, "The server will not send the rest");
  }
  throw DownloadFailure(CodeOfStatus(head.status), fmt::format("HTTP status {}", head.status));
}

ResumableTransfer::Ask ResumableTransfer::JudgePart(const net::HttpHead& head) {
  const auto range = net::ParseContentRange(head.headers["Content-Range"]);
  // With 400 bytes present, "bytes 400-999/1000" fits: it starts at 400, and 999 + 1 is the total.
  // A part that starts elsewhere, stops early or has another date is not appended.
  const bool isTheRest = range && range->first == m_file.length() && range->last + 1 == range->total;
  if (!isTheRest || DateOf(head) != m_file.lastModified()) return Ask::TheWhole;
  // Compares the total with the full limit, not the reduced one that was sent. TooLong is the kind
  // on which Receive forbids resuming.
  if (m_request.sizeLimit > 0 && range->total > m_request.sizeLimit) {
    throw net::HttpError(net::HttpError::Kind::TooLong,
                         fmt::format("The file at {} has {} bytes, past the {} bytes allowed", m_request.url,
                                     range->total, m_request.sizeLimit));
  }
  m_file.Resume();
  return Accept(range->total);
}

// Must follow Restart or Resume, so that the file's length is the number of bytes kept from
// earlier attempts.
ResumableTransfer::Ask ResumableTransfer::Accept(int64_t totalLength) {
  m_totalLength = totalLength;
  m_listener.onBody(m_file.length(), totalLength);
  return Ask::Nothing;
}

}  // namespace playpen
