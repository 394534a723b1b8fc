#pragma once

// A city of one own-layout system on a stand-in on 127.0.0.1 (TLS
// verified): every service of the system at one path, the test issuer, and
// the requests the stand-in received. With the small checkers the system
// tests share.
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/NotasFiscaisNFSe.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "fiscal/nfse/providers/ProvedoresProprios.h"
#include "tests/fiscal/nfse/providers/CidadeNoStandIn.h"
#include "tests/fiscal/nfse/providers/ConferenciaDoCaso.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMutex>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace vx::test {

struct CidadeDoSistema : CidadeNoStandIn
{
    StandInResponse resposta = StandInResponse::text(200, "");
    // The answers of the requests after the first, in order.
    QList<StandInResponse> seguintes;

    // `versao`: the layout version of the city's row, for a system with a
    // class per version (empty: the row names none).
    CidadeDoSistema(const QString &provedor, int codigo, const QStringList &servicos, const QString &caminho,
                    const QString &versao = {})
        : CidadeNoStandIn([this](const StandInRequest &) { return RespostaNaOrdem(pedidos.size(), resposta, seguintes); })
    {
        QString cidade = QStringLiteral("[%1]\nNome=Cidade %2\nUF=SP\nProvedor=%2\n").arg(codigo).arg(provedor);
        if (!versao.isEmpty())
            cidade += QStringLiteral("Versao=%1\n").arg(versao);
        for (const QString &s : servicos)
            cidade += QStringLiteral("Pro%1=%2\nHom%1=%2\n").arg(s, servidor.url(caminho));
        vx::nfse::TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.setCidades(vx::nfse::TabelaDeCidadesNFSe::DoTexto(cidade));
        MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(codigo);
        // Each case is one request unless it says otherwise.
        c.Geral().ConsultaLoteAposEnvio = false;
    }
    // Every file of the save folder checked to hold none of `segredos` (a
    // failure names the file); how many files there are.
    int conferirSalvosSem(const QList<QByteArray> &segredos)
    {
        int arquivos = 0;
        QDirIterator it(salvos.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            ++arquivos;
            const QByteArray conteudo = readFile(it.next());
            for (const QByteArray &s : segredos)
                EXPECT_FALSE(conteudo.contains(s)) << it.filePath().toStdString();
        }
        return arquivos;
    }
};

// The entry of the test city 9990004 (MT) served by `sistema` at layout
// `versao`, every one of `servicos` at `url` in both environments.
inline QString EntradaDaCidadeDeTeste(const QString &sistema, const QString &versao, const QStringList &servicos,
                                     const QString &url)
{
    QString cidade = QStringLiteral("[9990004]\nNome=Cidade %1\nUF=MT\nProvedor=%1\nVersao=%2\n").arg(sistema, versao);
    for (const QString &s : servicos)
        cidade += QStringLiteral("Pro%1=%2\nHom%1=%2\n").arg(s, url);
    return cidade;
}

inline QStringList AlertasDe(const vx::nfse::TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Alertas)
        l << e.Codigo;
    return l;
}

// The text of the first element `nome` of an XML text; "(ausente)" when
// there is none.
inline QString TextoDoElemento(const QString &xml, const QString &nome)
{
    QXmlStreamReader x(xml);
    while (!x.atEnd())
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == nome)
            return x.readElementText(QXmlStreamReader::IncludeChildElements);
    return QStringLiteral("(ausente)");
}

} // namespace vx::test

namespace vx::test {

// The body of the stand-in's request number `i` (from 0); empty when it took
// fewer requests.
inline QString CorpoDoPedido(CidadeDoSistema &c, int i)
{
    QMutexLocker l(&c.mutex);
    return i < c.pedidos.size() ? QString::fromUtf8(c.pedidos.at(i).body) : QString();
}

// The RPS the city's provider writes for a note, and the writer's alerts.
inline QString RpsDoProvedor(vx::nfse::TVIVoNFSeX &nfse, const vx::nfse::TNFSe &n, QString *alertas = nullptr)
{
    QString xml, a;
    if (!nfse.Provider()->GerarXml(n, xml, a))
        return {};
    if (alertas)
        *alertas = a;
    return xml;
}

// A request refused before it went out: the error codes `codigos` in
// order, the first told in words, no success and no request on the
// stand-in.
inline void EsperarRecusaComCodigos(const vx::nfse::TNFSeWebserviceResponse &r, const QString &codigos, int enviados)
{
    EXPECT_EQ(CodigosDe(r).join(u','), codigos);
    ASSERT_FALSE(r.Erros.isEmpty());
    EXPECT_FALSE(r.Erros.first().Descricao.isEmpty());
    EXPECT_FALSE(r.Sucesso);
    EXPECT_EQ(enviados, 0);
}

// Nothing of a refused request was kept: no note holds an RPS and the save
// folder is empty.
inline void EsperarNadaGravado(CidadeDoSistema &c)
{
    for (int i = 0; i < c.nfse.NotasFiscais().Count(); ++i)
        EXPECT_TRUE(c.nfse.NotasFiscais().Items(i).XmlRps.isEmpty());
    QDirIterator it(c.salvos.path(), QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << it.next().toStdString();
}

// Bad input of a case (the [Caso] lines `ini`), refused before it goes out
// with the codes `codigo`; `semCredencial` marks the cases run without the
// system's credential.
struct RecusaDoCaso
{
    const char *nome;
    QString ini, codigo;
    bool semCredencial = false;
};

// Each of `casos` on a city of its own that saves its files, `tirarCredencial`
// run first where the case asks: refused with its codes, nothing sent and
// nothing kept.
template <class Cidade, std::size_t N, class Executar>
void ConferirRecusasSemNadaGravado(const RecusaDoCaso (&casos)[N], Executar executar,
                                   const std::function<void(Cidade &)> &tirarCredencial)
{
    for (const RecusaDoCaso &k : casos) {
        SCOPED_TRACE(k.nome);
        Cidade c;
        c.nfse.Configuracoes().Geral().Salvar = true;
        if (k.semCredencial)
            tirarCredencial(c);
        const vx::nfse::TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(QStringLiteral("[Caso]\n") + k.ini));
        EsperarRecusaComCodigos(r, k.codigo, c.quantos());
        EsperarNadaGravado(c);
    }
}

// The time a case gives the city to answer. A late reply (its stand-in
// waits seconds) is given up before it comes, yet with time for the request
// to go out on a loaded machine; any other reply is waited for as long as a
// loaded machine may need, so that it fails for its own reason.
inline int TempoParaAResposta(const StandInResponse &resposta)
{
    return resposta.delayMs > 0 ? std::min(2000, resposta.delayMs / 2) : 30000;
}

// Each of `falhas` answering each of `operacoes` (the [Caso] lines of one
// operation) on a city of its own, a late reply given up before it comes:
// one request, no success, and among the codes `codigos` gives one of
// `aceitos`.
template <class Cidade, std::size_t N, class Executar, class Codigos>
void ConferirFalhasDaResposta(const QStringList &operacoes, const FalhaDaResposta (&falhas)[N], Executar executar,
                              const QStringList &aceitos, Codigos codigos)
{
    for (const QString &operacao : operacoes)
        for (const FalhaDaResposta &k : falhas) {
            SCOPED_TRACE(operacao.section(u'\n', 0, 0).toStdString() + ": " + k.nome);
            Cidade c;
            c.nfse.Configuracoes().WebServices().setTimeOut(TempoParaAResposta(k.resposta));
            c.ssl.setTimeOut(TempoParaAResposta(k.resposta));
            c.resposta = k.resposta;
            const vx::nfse::TNFSeWebserviceResponse &r = executar(c, vx::IniFile::fromText(QStringLiteral("[Caso]\n") + operacao));
            EXPECT_EQ(c.quantos(), 1);
            EXPECT_FALSE(r.Sucesso);
            const QStringList l = codigos(r);
            EXPECT_TRUE(std::any_of(aceitos.begin(), aceitos.end(), [&](const QString &a) { return l.contains(a); }))
                << l.join(u',').toStdString();
        }
}

template <class Cidade, std::size_t N, class Executar>
void ConferirFalhasDaResposta(const QStringList &operacoes, const FalhaDaResposta (&falhas)[N], Executar executar,
                              const QStringList &aceitos)
{
    ConferirFalhasDaResposta<Cidade>(operacoes, falhas, executar, aceitos, CodigosDe);
}

} // namespace vx::test
