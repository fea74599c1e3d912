// Any bytes as a stream for UnCompress and as a whole blob for LoadContent;
// a lesson that loads is walked to its end within its bounds.
#include <cstddef>
#include <cstdint>

#include "content/article_run.h"
#include "content/content_blob.h"
#include "platform/base/heap.h"
#include "platform/ui/services.h"
#include "platform/base/resource_table.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::ui::Services answering = platform::StandInServices<platform::ui::Services>();
  answering.messageBox = [](const platform::MessageBoxRequest&) { return platform::IDOK; };
  platform::InstallServices(std::move(answering));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes give the size to expand to, the rest is the stream.
  if (size >= 2) {
    const std::size_t outSize = (data[0] << 8) | data[1];
    std::uint8_t* out = UnCompress(data + 2, size - 2, outSize, nullptr);
    if (out && out[outSize] != 0) __builtin_trap();
    platform::FreeBytes(out);
  }

  // The same bytes as the blob of lesson 1.
  const platform::ResourceBlock table[] = {{ContentResourceId(1), data, size}};
  platform::SetResourceTable(table);
  std::int32_t status = 0;
  if (std::uint8_t* lesson = LoadContent(1, &status)) {
    const std::size_t expanded = (data[8] << 8) | data[9];
    const std::uint8_t* end = lesson + expanded;
    for (ArticleRun r = ReadArticleRun(lesson, end); !IsEndOfLesson(r); r = ReadArticleRun(r.next, end)) {
    }
    platform::FreeBytes(lesson);
  } else if (status < 1 || status > 5) {
    __builtin_trap();
  }
  platform::SetResourceTable({});
  return 0;
}
