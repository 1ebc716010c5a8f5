/*
 * Sets the process umask so that new files grant nothing to others.
 */
#include "platform/Permissoes.h"

#include <sys/stat.h>

void PermissoesDaEstacao()
{
    umask(S_IRWXO);
}
