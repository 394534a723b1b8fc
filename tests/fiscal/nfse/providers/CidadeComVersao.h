#pragma once

// A city of one city system at a given layout version and with the city
// parameters given, every service of the system at one path of a stand-in
// on 127.0.0.1 (TLS verified), the test issuer with its login, and the
// requests the stand-in received, answered by one scripted reply.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QDirIterator>
#include <QMutex>
#include <QTemporaryDir>

namespace vx::test {

struct CidadeComVersao : CidadeNoStandIn
{
    struct Opcoes
    {
        QString params;
        QString caminho = QStringLiteral("/ws/");
        bool homologacao = false;
        bool credenciais = true;
    };
    static inline const QString kUsuario = QStringLiteral("usuario.cidade");
    static inline const QString kSenha = QStringLiteral("S3nh@-da-cidade-secreta");

    StandInResponse resposta = StandInResponse::text(200, "<retorno></retorno>");

    CidadeComVersao(const QString &sistema, int codigo, const QString &uf, const QString &versao, const QStringList &servicos,
                    const Opcoes &o)
        : CidadeNoStandIn([this](const StandInRequest &) { return resposta; })
    {
        QString cidade = QStringLiteral("[%1]\nNome=Cidade %2\nUF=%3\nProvedor=%2\nVersao=%4\nParams=%5\n")
                             .arg(QString::number(codigo), sistema, uf, versao, o.params);
        // The city's own endpoints count only with its "Recepcionar".
        for (const QString &s : QStringList{QStringLiteral("Recepcionar")} + servicos)
            cidade += QStringLiteral("Pro%1=%2\nHom%1=%2\n").arg(s, servidor.url(o.caminho));
        vx::nfse::TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(vx::nfse::TabelaDeCidadesNFSe::DoTexto(cidade));
        MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        if (o.credenciais) {
            c.Geral().Emitente.WSUser = kUsuario;
            c.Geral().Emitente.setWSSenha(kSenha);
        }
        c.Geral().Salvar = true;
        c.Geral().setCodigoMunicipio(codigo);
        c.Geral().ConsultaLoteAposEnvio = false;
        c.WebServices().Ambiente =
            o.homologacao ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
    }
    StandInRequest ultimo()
    {
        QMutexLocker l(&mutex);
        return pedidos.isEmpty() ? StandInRequest() : pedidos.last();
    }
};

} // namespace vx::test
