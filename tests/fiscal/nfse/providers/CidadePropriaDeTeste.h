#pragma once
// A city of an own-layout system on a stand-in at 127.0.0.1 (TLS verified):
// the component with the test issuer, the city table the test gives (built
// from the stand-in's base address), every request kept in order and one
// scripted answer.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace vx::nfse::teste {

struct CidadePropria : vx::test::CidadeNoStandIn
{
    vx::test::StandInResponse resposta = vx::test::StandInResponse::text(200, "");
    // Builds the answer from the request when set; `resposta` otherwise.
    std::function<vx::test::StandInResponse(const vx::test::StandInRequest &)> responder;

    // `cidade` gives the city table's text from the stand-in's base address.
    CidadePropria(const std::function<QString(const QString &base)> &cidade, int codigo, bool homologacao)
        : CidadeNoStandIn([this](const vx::test::StandInRequest &r) { return responder ? responder(r) : resposta; })
    {
        TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(TabelaDeCidadesNFSe::DoTexto(cidade(servidor.url(QStringLiteral("/ws")))));
        vx::test::MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(codigo);
        c.WebServices().Ambiente =
            homologacao ? vx::dfe::TVIVoTipoAmbiente::taHomologacao : vx::dfe::TVIVoTipoAmbiente::taProducao;
    }
};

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

// A reply that is broken, refused or missing to the one request that went
// out: no success, and `codigo` the first error.
inline void EsperarFalhaDaResposta(const TNFSeWebserviceResponse &r, const QString &codigo, int enviados)
{
    EXPECT_EQ(enviados, 1);
    EXPECT_FALSE(r.Sucesso);
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_EQ(r.Erros.first().Codigo, codigo) << r.Erros.first().Descricao.toStdString();
}

// A request the system refuses before anything goes out: the case's name,
// its [Caso] lines and the error code expected first.
struct RecusaSemEnvio
{
    const char *nome;
    QString ini;
    QString codigo;
};

// Each case run on the city `cidade` makes for it (an owning pointer) by the
// system's `executar`: refused before anything went out.
template <class Caso, std::size_t N, class Fazer, class Executar>
void EsperarRecusasSemEnvio(const Caso (&casos)[N], Fazer cidade, Executar executar)
{
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const auto c = cidade(k);
        const TNFSeWebserviceResponse &r = executar(*c, vx::IniFile::fromText(QStringLiteral("[Caso]\n") + k.ini));
        EsperarRecusaSemEnvio(r, k.codigo, c->quantos());
    }
}

// The codes of a response's errors, in order.
using vx::test::CodigosDe;

// xmllint's word on a text: empty when well-formed.
inline QString Xmllint(const QByteArray &xml) { return vx::test::XmllintNoout(xml); }

} // namespace vx::nfse::teste

namespace vx::nfse::teste {

// A signed message as its golden copy holds it: every signature an empty
// element, since its values change with every run.
inline QString AssinaturasVazias(QString xml)
{
    return xml.replace(QRegularExpression(QStringLiteral("<Signature .*?</Signature>")), QStringLiteral("<Signature/>"));
}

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
    // One that never ends says so: its exit code would still read 0.
    if (!p.waitForFinished(60000))
        return QStringLiteral("xmlsec1 não terminou");
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(saída %1)").arg(p.exitCode());
}

} // namespace vx::nfse::teste
