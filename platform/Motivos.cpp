/*
 * Turns an errno value into a short Portuguese clause for the program's messages. Errors an
 * operator would act on the same way share one clause, such as the permission and network groups.
 * A value the switch does not list falls back to a generic clause carrying its number.
 */
#include "platform/Motivos.h"

#include <cerrno>

namespace Motivos {

QString Sistema(int erro)
{
    switch (erro) {
    // Both permission errors read as lacking write permission, for a file or a port alike.
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão de gravação");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    // Quota and space exhaustion both read as a full disk; EFBIG adds that the file passed its
    // allowed size.
    case ENOSPC:
    case EDQUOT: return QStringLiteral("disco cheio");
    case EFBIG: return QStringLiteral("disco cheio: o arquivo passou do tamanho permitido");
    case ENAMETOOLONG: return QStringLiteral("nome de arquivo longo demais");
    case ENOENT: return QStringLiteral("arquivo, pasta ou dispositivo não encontrado");
    case ENOTDIR: return QStringLiteral("a pasta não existe: há um arquivo com o nome dela");
    case EISDIR: return QStringLiteral("há uma pasta com esse nome");
    case ELOOP: return QStringLiteral("o caminho passa por um atalho");
    case EEXIST: return QStringLiteral("já existe um arquivo com esse nome");
    case ENXIO: return QStringLiteral("não há aparelho ligado a esta porta");
    case ENODEV: return QStringLiteral("o dispositivo não existe neste computador");
    // A busy device and a busy executable file both read as in use by another program.
    case EBUSY:
    case ETXTBSY: return QStringLiteral("em uso por outro programa");
    case EAGAIN: return QStringLiteral("ocupado no momento; tente de novo");
    case EIO: return QStringLiteral("falha de leitura ou gravação no disco ou no aparelho");
    case EMFILE:
    case ENFILE: return QStringLiteral("arquivos abertos demais");
    case ENOMEM: return QStringLiteral("memória insuficiente");
    case EINVAL: return QStringLiteral("nome ou configuração não aceitos pelo destino");
    case ENOTTY: return QStringLiteral("o destino não é uma porta serial");
    case EPIPE: return QStringLiteral("o destino deixou de receber os dados");
    case ETIMEDOUT: return QStringLiteral("o destino não respondeu a tempo");
    case EINTR: return QStringLiteral("a operação foi interrompida");
    case EXDEV: return QStringLiteral("o arquivo está em outro disco");
    // Stale handles, refused or reset connections and unreachable hosts or networks all read as
    // the network folder or device not answering.
    case ESTALE:
    case ENOTCONN:
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH: return QStringLiteral("a pasta ou o aparelho na rede não responde");
    case EOVERFLOW: return QStringLiteral("arquivo grande demais");
    case EOPNOTSUPP: return QStringLiteral("operação não aceita pelo destino");
    // Any value not listed keeps its number: 0 gives "falha do sistema (código 0)".
    default: return QStringLiteral("falha do sistema (código %1)").arg(erro);
    }
}

}
