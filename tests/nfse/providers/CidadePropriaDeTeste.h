#pragma once
// A city of an own-layout system on a stand-in at 127.0.0.1 (TLS verified):
// the component with the test issuer, the city table the test gives (built
// from the stand-in's base address), every request kept in order and one
// scripted answer.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace vx::nfse::teste {

struct CidadePropria
{
    vx::test::ScopedHome home;
    QTemporaryDir salvos;
    vx::dfe::TDFeSSL ssl;
    TVIVoNFSeX nfse{ssl};
    vx::test::StandInServer servidor;
    QMutex mutex;
    QList<vx::test::StandInRequest> pedidos;
    vx::test::StandInResponse resposta = vx::test::StandInResponse::text(200, "");
    // Builds the answer from the request when set; `resposta` otherwise.
    std::function<vx::test::StandInResponse(const vx::test::StandInRequest &)> responder;

    // `cidade` gives the city table's text from the stand-in's base address.
    CidadePropria(const std::function<QString(const QString &base)> &cidade, int codigo, bool homologacao)
    {
        RegistrarProvedoresProprios();
        servidor.setHandler([this](const vx::test::StandInRequest &r) {
            QMutexLocker l(&mutex);
            pedidos.append(r);
            return responder ? responder(r) : resposta;
        });
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.Arquivos().setPathSalvar(salvos.path());
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade(servidor.url(QStringLiteral("/ws")))));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(codigo);
        c.WebServices().Ambiente =
            homologacao ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
    }
    int quantos()
    {
        QMutexLocker l(&mutex);
        return int(pedidos.size());
    }
};

// The codes of a response's errors, in order.
// A request refused before anything went out: an error with `codigo` first,
// told in words, no success and no request on the stand-in.
inline void EsperarRecusaSemEnvio(const TNFSeWebserviceResponse &r, const QString &codigo, int enviados)
{
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_EQ(r.Erros.first().Codigo, codigo) << r.Erros.first().Descricao.toStdString();
    EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(enviados, 0);
}

inline QStringList CodigosDe(const TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Erros)
        l << e.Codigo;
    return l;
}

// xmllint's word on a text: empty when well-formed.
inline QString Xmllint(const QByteArray &xml)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    p.write(xml);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(saída %1)").arg(p.exitCode());
}

} // namespace vx::nfse::teste

namespace vx::nfse::teste {

// xmlsec1's word on one signed document against the test CA: empty when
// the signature holds.
inline QString Xmlsec1Verifica(const QByteArray &xml)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("assinado.xml"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("não gravou");
    f.write(xml);
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"),
                                        vx::test::TestPki::instance().caFile(), arquivo});
    p.waitForFinished(30000);
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(saída %1)").arg(p.exitCode());
}

} // namespace vx::nfse::teste
