/*
 * Creates untargeted messages on the heap, owned by the caller, and supplies their class id.
 */
#include "core/window/message.h"

TClassId TMessage::ClassId()
{
    static const TClassId id = KxClassIdOf(&TMessage::ClassId);
    return id;
}

TMessage* CreateNamedMessage(int type, str name)
{
    return new TMessage(type, name, nullptr);
}
