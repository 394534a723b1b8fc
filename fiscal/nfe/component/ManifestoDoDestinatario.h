#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "fiscal/nfe/component/CursorDistribuicaoDFe.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::nfe {

class TVIVoNFe;
struct TConfiguracaoNotasFiscais;

// The four events by which a recipient answers for a received NF-e.
enum class TipoDeManifesto { Ciencia, Confirmacao, Desconhecimento, NaoRealizada };

// "Ciencia da operacao" … as the screens list them, in this order.
QString TextoDoManifesto(TipoDeManifesto tipo);
QStringList TextosDosManifestos();
// The six-digit event code (210210, 210200, 210220, 210240).
QString CodigoDoManifesto(TipoDeManifesto tipo);
// A text naming a manifest ("Ciência da Operação", "CONFIRMACAO …", …), in
// any case and with or without accents.
bool EhEventoDeManifesto(const QString &texto);
// The justification the event takes: required (15 to 255 characters) for
// an operation not performed, optional but 15 to 255 characters for a
// non-recognition, none for the others. Raises with the Portuguese message.
QString JustificativaDoManifesto(TipoDeManifesto tipo, const QString &texto);

// A received NF-e as the pending list shows it: the latest document of the
// key (the full procNFe replaces its summary) and the manifest known for it.
struct NotaRecebida
{
    QString NSU, Chave, Fornecedor, Schema, XML, Evento;
    QDateTime Emissao;
    vx::Currency Valor;
    bool XmlDisponivel() const { return Schema == QStringLiteral("procNFe") && !XML.trimmed().isEmpty(); }
};

// One key's answer in a manifest run.
struct ResultadoDoManifesto
{
    QString Chave;
    int cStat = 0;
    QString xMotivo, xEvento, nProt;
    // The authority's answer to the key's batch as it came.
    QString RetornoWS;
    bool Aceito() const { return cStat == 135 || cStat == 136 || cStat == 155; }
    // "key - status - reason", the summary line.
    QString Linha() const;
};

// A manifest run that an exchange failure stopped: what the authority had
// already accepted stays recorded and is listed here.
class ErroDoManifesto : public vx::Error
{
public:
    ErroDoManifesto(const QString &mensagem, QList<ResultadoDoManifesto> jaAceitos)
        : vx::Error(mensagem), m_aceitos(std::move(jaAceitos))
    {
    }
    const QList<ResultadoDoManifesto> &JaAceitos() const { return m_aceitos; }

private:
    QList<ResultadoDoManifesto> m_aceitos;
};

// What one consultation walked: the NSU it resumed from and one line per
// page the authority answered.
struct TRegistroDaConsulta
{
    QString nsuInicial;
    // "Página N: cStat … - … | ultNSU … | maxNSU … | docs …"
    QStringList paginas;
};

// The recipient's side of the national distribution for one company, shared
// by the goods-receipt import and the fiscal manifest screen: the query that
// resumes from the stored NSU (through TCursorDistribuicaoDFe, which keeps
// the documents in T_DISTDFE and the authority's hour), the pending list
// built from what was kept, the manifest events sent and kept with their
// protocol (T_MANIFDEST), and the full XML saved under the Vendrix home
// only after it passes the import checks.
class TManifestoDoDestinatario
{
public:
    TManifestoDoDestinatario(vx::Session &db, TVIVoNFe &componente,
                             const vx::Clock &clock = vx::SystemClock::instance());

    // Asks the distribution for what came after the stored NSU (or says
    // when it may be asked again), page after page to the end; `registro`,
    // when given, gets the starting NSU and the page log.
    TResultadoDistribuicao Consultar(int cdemp, TRegistroDaConsulta *registro = nullptr);
    // The walk read the distribution to its end (the highest NSU, or 137).
    static bool ConsultaCompleta(const TResultadoDistribuicao &r);
    // The text of the distribution box after a consultation: how far it
    // read and from which NSU, that the grid shows only what awaits a
    // manifest, the count of those, and the page log.
    static QString ResumoDaConsulta(const TResultadoDistribuicao &r, const TRegistroDaConsulta &registro,
                                    qsizetype pendentes);
    // Every received NF-e of the company, in NSU order, with its manifest.
    QList<NotaRecebida> Recebidas(int cdemp);
    // Those not manifested yet.
    QList<NotaRecebida> Pendentes(int cdemp);
    // One batch per key, each with a fresh id; accepted events (135, 136,
    // 155) are kept with their protocol. An exchange failure raises
    // ErroDoManifesto with the keys already accepted.
    QList<ResultadoDoManifesto> Manifestar(int cdemp, const QStringList &chaves, TipoDeManifesto tipo,
                                           const QString &justificativa);
    // The summary of a manifest run: the event chosen, how many notes went,
    // the lines of each key (its answer, then its XML), and the result
    // "Manifesto enviado: …" / "Sucesso: n de m".
    static QString ResumoDoManifesto(TipoDeManifesto tipo, const QList<ResultadoDoManifesto> &respostas,
                                     const QStringList &linhas);
    // The manifest text kept for the key (empty when none).
    QString EventoRegistrado(int cdemp, const QString &chave);
    // The same, for a screen that has no component at hand.
    static QString EventoRegistradoDaChave(vx::Session &db, int cdemp, const QString &chave);

    // The folder of the company's received XML: the Vendrix home's
    // "XML/ManifestoDestinatario/<digits of the CNPJ>".
    static QString PastaXml(const QString &cnpj);
    // Checks the full XML as an import does (schema, signature, signer,
    // protocol, the key it claims) and saves it as "<key>-procNFe.xml" in
    // PastaXml; returns the file. A key that is not 44 digits, or a document
    // that fails a check, raises and writes nothing.
    static QString SalvarXml(const QString &cnpj, const QString &chave, const QString &xml,
                             const TConfiguracaoNotasFiscais &config);

private:
    vx::Session &m_db;
    TVIVoNFe &m_componente;
    const vx::Clock &m_clock;
};

} // namespace vx::nfe
