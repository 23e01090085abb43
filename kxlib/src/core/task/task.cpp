/*
 * Makes a task ready on every pass, drawing included, unless overridden.
 */
#include "core/task/task.h"

bool TTask::Ready(ETaskContext)
{
    return true;
}
