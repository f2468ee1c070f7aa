#pragma once

#include "services/services.h"

namespace playpen::services {

/// Answers with the file at the request's path below `folder`, honouring Range, If-Range and
/// If-Modified-Since. The query is ignored.
HttpReply AnswerFromTree(const std::string& folder, const IncomingRequest& request);

}  // namespace playpen::services
