#include "core/window/message.h"

namespace {
void TMessageDynamicCreate() {}
} // namespace

TClassId TMessage::ClassId()
{
    return KxClassIdOf(&TMessageDynamicCreate);
}
