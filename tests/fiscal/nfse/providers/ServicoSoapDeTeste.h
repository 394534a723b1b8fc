#pragma once

// What the tests of the city systems on SOAP share: a stand-in of the
// city's service on 127.0.0.1 that records each call (action and body) and
// answers inside an envelope, and the component set in the test city of one
// system, version and parameter list.
#include "fiscal/dfe/ws/DFeSSL.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/core/ConfiguracoesNFSe.h"
#include "fiscal/nfse/core/RegistroDeProvedores.h"
#include "fiscal/nfse/core/TabelaDeCidadesNFSe.h"
#include "tests/support/StandIn.h"
#include "tests/support/nfse/MembroDeTesteNFSe.h"

#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QRegularExpression>

namespace vx::test {

struct ChamadaSoap
{
    QString acao, corpo;
};

// The reply of a call is the one of its operation (the last part of its
// action), else the first whose word the body holds; it goes inside
// `envoltorio` ("%1" the operation, "%2" the reply, escaped when `escapar`).
struct ServicoSoapDeTeste
{
    StandInServer server{StandInServer::Options{}};
    QMutex mutex;
    QString envoltorio = QStringLiteral("%2");
    bool escapar = true;
    QList<QPair<QString, QString>> respostas;
    QList<ChamadaSoap> chamadas;

    ServicoSoapDeTeste()
    {
        server.setHandler([this](const StandInRequest &r) {
            QMutexLocker l(&mutex);
            ChamadaSoap c{QString::fromUtf8(r.header("SOAPAction")).remove(u'"'), QString::fromUtf8(r.body)};
            chamadas << c;
            const QString op = c.acao.section(u'/', -1);
            QString resposta;
            for (const auto &[chave, texto] : respostas)
                if (chave == op) {
                    resposta = texto;
                    break;
                }
            if (resposta.isEmpty())
                for (const auto &[chave, texto] : respostas)
                    if (c.corpo.contains(chave)) {
                        resposta = texto;
                        break;
                    }
            StandInResponse s;
            s.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("text/xml; charset=utf-8")));
            s.body = (QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>") +
                      QString(envoltorio)
                          .replace(QStringLiteral("%1"), op)
                          .replace(QStringLiteral("%2"), escapar ? resposta.toHtmlEscaped() : resposta) +
                      QStringLiteral("</s:Body></s:Envelope>"))
                         .toUtf8();
            return s;
        });
    }
    void responder(const QString &chave, const QString &texto) { respostas.append({chave, texto}); }
};

// The text of `elemento` in a body, its CDATA or escapes read as the system
// reads them.
inline QString TextoNoCorpo(const QString &corpo, const QString &elemento)
{
    const QRegularExpression re(QLatin1Char('<') + QRegularExpression::escape(elemento) + QStringLiteral("(?:\\s[^>]*)?>(.*)</") +
                                    QRegularExpression::escape(elemento) + QLatin1Char('>'),
                                QRegularExpression::DotMatchesEverythingOption);
    QString t = re.match(corpo).captured(1);
    if (t.startsWith(QStringLiteral("<![CDATA[")) && t.endsWith(QStringLiteral("]]>")))
        return t.mid(9, t.size() - 12);
    return t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

// The component on the test issuer in city 9990001 of `sistema` at
// `versao` with the city parameters `params`, every service at `url`, by
// the program's provider table, without the automatic queries.
inline void PrepararCidadeDoSistema(vx::nfse::TVIVoNFSeX &nfse, vx::dfe::TDFeSSL &ssl, const QString &sistema,
                                    const QString &versao, const QString &params, const QString &url,
                                    const QString &uf = QStringLiteral("SP"))
{
    using namespace vx::nfse;
    TConfiguracoesNFSe &cfg = nfse.Configuracoes();
    MembroDeTesteNFSe::PrepararEmissorDeTeste(cfg, ssl);
    cfg.setRegistro(RegistroDeProvedores::Padrao());
    cfg.setCidades(TabelaDeCidadesNFSe::DoTexto(
        QStringLiteral("[9990001]\nNome=Cidade de Teste\nUF=%1\nProvedor=%2\nVersao=%3\nParams=%4\nProRecepcionar=%5\n"
                       "HomRecepcionar=%5\n")
            .arg(uf, sistema, versao, params, url)));
    nfse.DefinicaoDoProvedor = [](const LinhaDoProvedor &) { return vx::IniFile::fromText(QStringLiteral("[Geral]\n")); };
    cfg.Geral().setCodigoMunicipio(9990001);
    cfg.Geral().ConsultaAposCancelar = false;
    cfg.Geral().ConsultaLoteAposEnvio = false;
}

} // namespace vx::test
