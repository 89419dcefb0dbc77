#include "engine/core/object.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {

namespace {
int nextInstanceId = 1;

// "T& engine::Ref<T>::operator*() const [with T = X]" names X; another compiler's form is kept whole.
std::string_view TypeIn(std::string_view signature) {
    const size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return signature;
    const size_t end = signature.find_first_of(";]", start);
    return signature.substr(start + 4, end == std::string_view::npos ? end : end - start - 4);
}
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), instanceId_(nextInstanceId++) {
    life_->object = this;
}

Object::~Object() {
    life_->object = nullptr;
    if (watched_) ++detail::watchedFrees;
}

void detail::EmptyRefReached(std::string_view signature) {
    const std::string text = "An empty Ref<" + std::string(TypeIn(signature)) +
                             "> was dereferenced: its target was destroyed or never set. Test the Ref first.";
    // Straight to stderr: a log capture may be keeping the console quiet.
    std::fprintf(stderr, "fatal: %s\n", text.c_str());
    std::abort();
}

}  // namespace engine
