#pragma once

#include "tests/support/StandIn.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QStringList>

#include <memory>
#include <optional>

namespace vx::test {

// What a city system of the ABRASF 1.0 family expects of one operation, as
// its web service documents it: the element of the SOAP body (local name and
// namespace), the action, the element that carries the message (escaped or
// in CDATA; empty: the message goes inline under the operation element) and
// the one that carries the header, the ABRASF operation it stands for and
// the elements the reply wraps the answer in.
struct OperacaoDaCidade
{
    QString Elemento;
    QString NameSpace;
    QString Acao;
    QString Portador;
    QString PortadorDoCabecalho;
    QString Operacao; // "RecepcionarLoteRps", "ConsultarNfsePorRps", ...
    // Under the Body: the first is the operation's response element (in the
    // operation's namespace), the others nest inside it; the answer goes in
    // the last one, escaped unless RespostaDireta.
    QStringList Resposta;
    // The message's content goes without its root (Kalana): the root the
    // city puts back around it, in the ABRASF 1.00 namespace.
    QString RaizDoConteudo;
    // The root the city gives the layout's answer where it names it its own
    // way (a range query answered as "ConsultarNfseFaixaResposta").
    QString RaizDaResposta = {};
};

// Such a city on 127.0.0.1: each request is checked against the operation
// its body names (content type, action, envelope, where the message and the
// header are), its message against the published schema when one is given
// (xmllint) and its signature (xmlsec1, the test CA). A request that fails a
// check gets a SOAP fault and the check goes to Falhas(). The answers are
// those of the ABRASF 1.00 layout (RespostaDoLeiaute1), wrapped as the
// operation's table says. An operation's namespace may hold "{raizdaurl}",
// the stand-in's own scheme, host and port (systems that build their
// namespace from the operation's address).
class SistemaDaCidadeStandIn
{
public:
    struct Opcoes
    {
        bool Soap12 = false;
        bool CertificadoDoCliente = false;
        QString Schema;               // file under the schemas folder; empty: not validated
        QStringList SoComSchema;      // the ABRASF operations the schema covers; empty: all
        QStringList ElementosComId;   // for xmlsec1 ("ns:LoteRps"), besides those found with the attribute
        QString AtributoId = QStringLiteral("Id");
        QStringList Assinadas;        // ABRASF operations whose message must carry a signature
        bool RespostaDireta = false;  // the answer inline in its wrapper instead of escaped
        // The last wrapper is of the answer's type (a .NET "...Result"): the
        // answer's children stand right in it, in the answer's namespace.
        bool RespostaComoResultado = false;
        bool RecebimentoSemHora = false; // the batch receipt dated "DD/MM/YYYY"
        // The cancellation confirmed in the city's own form: the request, the
        // date and "InfConfirmacaoCancelamento" right in "Cancelamento".
        bool CancelamentoSemConfirmacao = false;
        // The cancellation answered by "Sucesso" and "DataHora" right under
        // the reply's root (ISSFortaleza).
        bool CancelamentoComSucesso = false;
    };

    SistemaDaCidadeStandIn(QList<OperacaoDaCidade> operacoes, Opcoes opcoes);
    ~SistemaDaCidadeStandIn();

    QString url() const; // https://127.0.0.1:<port>/nfse
    // The answer of the requests that pass their checks from now on, as it
    // is (an HTML page, a fault), instead of the layout's.
    void setRespostaCrua(int status, const QByteArray &tipo, const QByteArray &corpo);
    int Pedidos() const;
    QStringList Falhas() const;
    QStringList Operacoes() const;   // the operation elements that passed, in order
    QStringList Mensagens() const;   // the messages as the city read them
    QStringList Cabecalhos() const;  // the headers as the city read them
    QStringList Acoes() const;       // the actions as they came
    QList<QByteArray> Corpos() const; // the raw bodies
    // The access keys in "Chave" beside a content, with where they were:
    // "antes:<chave>" or "depois:<chave>".
    QStringList Chaves() const;

private:
    StandInResponse responder(const StandInRequest &r);
    StandInResponse falha(const QString &motivo);
    QStringList comId(const QString &mensagem) const;
    std::unique_ptr<StandInServer> m_server;
    QList<OperacaoDaCidade> m_operacoes;
    Opcoes m_opcoes;
    mutable QMutex m_mutex;
    int m_pedidos = 0;
    std::optional<StandInResponse> m_crua;
    QStringList m_falhas, m_passaram, m_mensagens, m_cabecalhos, m_acoes, m_chaves;
    QList<QByteArray> m_corpos;
    QList<QPair<QString, QString>> m_rps;
};

} // namespace vx::test
