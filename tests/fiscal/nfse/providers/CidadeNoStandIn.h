#pragma once

// What every test city of the own-layout systems is made of: a home of its
// own, a save folder, the component on a stand-in on 127.0.0.1 (TLS
// verified) that keeps every request in order, and the program's provider
// classes registered as the application does at start. The city table and
// the issuer are each city's own.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QDirIterator>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <functional>

namespace vx::test {

struct CidadeNoStandIn
{
    ScopedHome home;
    QTemporaryDir salvos;
    vx::dfe::TDFeSSL ssl;
    vx::nfse::TVIVoNFSeX nfse{ssl};
    StandInServer servidor;
    QMutex mutex;
    QList<StandInRequest> pedidos;

    // `atender` answers each request under the lock, the request already the
    // last of `pedidos`; it may read what the derived city holds, since no
    // request comes before the city is whole.
    explicit CidadeNoStandIn(std::function<StandInResponse(const StandInRequest &)> atender)
    {
        vx::nfse::RegistrarProvedoresProprios();
        servidor.setHandler([this, atender = std::move(atender)](const StandInRequest &r) {
            QMutexLocker l(&mutex);
            pedidos.append(r);
            return atender(r);
        });
        nfse.Configuracoes().Arquivos().setPathSalvar(salvos.path());
    }
    int quantos()
    {
        QMutexLocker l(&mutex);
        return int(pedidos.size());
    }
    // The requests received so far, in order.
    QList<StandInRequest> recebidos()
    {
        QMutexLocker l(&mutex);
        return pedidos;
    }
    // Every file the runs left in the save folder, read whole, for the
    // credential checks.
    QByteArray salvosJuntos() const
    {
        QByteArray tudo;
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                tudo += f.readAll();
        }
        return tudo;
    }
    // For each file of the save folder and each of `segredos` it holds, what
    // `achado` makes of the file's path and the secret.
    QStringList achadosNosSalvos(const QStringList &segredos,
                                 const std::function<QString(const QString &arquivo, const QString &segredo)> &achado) const
    {
        QStringList achados;
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            QFile arq(f);
            arq.open(QIODevice::ReadOnly);
            const QByteArray b = arq.readAll();
            for (const QString &s : segredos)
                if (b.contains(s.toUtf8()))
                    achados << achado(f, s);
        }
        return achados;
    }
};

// The answer of the request number `n` (from 1): `resposta` for the first,
// then `seguintes` in order (a send followed by its batch query), then
// `resposta` again.
inline StandInResponse RespostaNaOrdem(qsizetype n, const StandInResponse &resposta, const QList<StandInResponse> &seguintes)
{
    if (n > 1 && n - 2 < seguintes.size())
        return seguintes.at(n - 2);
    return resposta;
}

} // namespace vx::test
