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
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vx::test {

struct CidadeDoSistema
{
    ScopedHome home;
    QTemporaryDir salvos;
    vx::dfe::TDFeSSL ssl;
    vx::nfse::TVIVoNFSeX nfse{ssl};
    StandInServer servidor;
    QMutex mutex;
    QList<StandInRequest> pedidos;
    StandInResponse resposta = StandInResponse::text(200, "");
    // The answers of the requests after the first, in order.
    QList<StandInResponse> seguintes;

    CidadeDoSistema(const QString &provedor, int codigo, const QStringList &servicos, const QString &caminho)
    {
        vx::nfse::RegistrarProvedoresProprios();
        servidor.setHandler([this](const StandInRequest &r) {
            QMutexLocker l(&mutex);
            pedidos.append(r);
            if (pedidos.size() > 1 && pedidos.size() - 2 < seguintes.size())
                return seguintes.at(pedidos.size() - 2);
            return resposta;
        });
        QString cidade = QStringLiteral("[%1]\nNome=Cidade %2\nUF=SP\nProvedor=%2\n").arg(codigo).arg(provedor);
        for (const QString &s : servicos)
            cidade += QStringLiteral("Pro%1=%2\nHom%1=%2\n").arg(s, servidor.url(caminho));
        vx::nfse::TConfiguracoesNFSe &c = nfse.Configuracoes();
        c.Arquivos().setPathSalvar(salvos.path());
        c.setCidades(vx::nfse::TabelaDeCidadesNFSe::DoTexto(cidade));
        MembroDeTesteNFSe::PrepararEmissorDeTeste(c, ssl);
        c.Geral().setCodigoMunicipio(codigo);
        // Each case is one request unless it says otherwise.
        c.Geral().ConsultaLoteAposEnvio = false;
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

// xmllint's word on a text: empty when well-formed.
inline QString XmllintNoout(const QByteArray &xml)
{
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")});
    p.write(xml);
    p.closeWriteChannel();
    p.waitForFinished(20000);
    return p.exitCode() == 0 ? QString()
                             : QString::fromUtf8(p.readAllStandardError()) + QStringLiteral("(saída %1)").arg(p.exitCode());
}

inline QStringList CodigosDe(const vx::nfse::TNFSeWebserviceResponse &r)
{
    QStringList l;
    for (const auto &e : r.Erros)
        l << e.Codigo;
    return l;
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

} // namespace vx::test
