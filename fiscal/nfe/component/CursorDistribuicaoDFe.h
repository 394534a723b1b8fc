#pragma once

#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "fiscal/dfe/codes/DFeTypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::nfe {

class TVIVoNFe;

// One document the distribution delivered to the company, as recorded.
struct TDocumentoDistribuido
{
    QString NSU;
    QString Schema; // "resNFe", "procNFe", "resEvento", "procEventoNFe"
    QString Chave;
    QString CNPJCPF;
    QString xNome;
    QDateTime dhEmi;
    vx::Currency vNF;
    QString tpEvento;
    QString xEvento;
    QString NomeArq;
    QString XML;
};

// What one walk of the distribution did.
struct TResultadoDistribuicao
{
    enum class Fim {
        Completa,        // the last NSU reached the highest one
        SemDocumentos,   // 137: nothing more for the company
        ConsumoIndevido, // 656: the authority refused the query as too frequent
        Bloqueada,       // refused here: the hour since the last full run has not passed
        Interrompida,    // a document could not be read: the cursor stays before it
        Recusada,        // another status from the authority
        LimiteDePaginas, // stopped after the pages asked for, more to come
    };
    Fim fim = Fim::Completa;
    int paginas = 0;
    int cStat = 0;
    QString xMotivo;
    QString ultNSU; // the company's cursor after the walk
    QString maxNSU;
    QList<TDocumentoDistribuido> documentos; // recorded by this walk, in NSU order
    QStringList avisos;                      // documents refused (not saved) and why
    // Earliest time of the next query (invalid: at once).
    QDateTime proximaConsulta;
    // The sentence the screens show for this end ("... a partir de ...").
    QString Mensagem() const;
};

// The company's walk through the national DF-e distribution. It resumes at
// the last NSU stored for the company (T_EMP.ULTNSUNFE), never from 0, and
// advances it only past documents it has recorded (T_DISTDFE), in NSU
// order, in the transaction that records them: a fault in the middle of a
// page leaves the cursor before the document that failed. It keeps the
// authority's limit: after a run that found nothing (137), that reached the
// highest NSU, or that was refused for improper use (656), no query for the
// company goes out for an hour. The time is stored beside the cursor
// (T_EMP.DHPROXDISTNFE), so every terminal keeps it, and a terminal's query
// under way holds it a few minutes ahead so no two go out at once.
class TCursorDistribuicaoDFe
{
public:
    static constexpr int kEsperaAposConsultaCompletaSegundos = 3600;
    // Held while one query is under way (longer than any exchange).
    static constexpr int kReservaDaConsultaSegundos = 300;

    TCursorDistribuicaoDFe(vx::Session &db, TVIVoNFe &componente, const vx::Clock &clock = vx::SystemClock::instance());

    // Pages of the distribution for the company (its CNPJ, the state of the
    // component's settings), until nothing more comes, the highest NSU is
    // reached, a page fails or `maxPaginas` pages (0: no limit) went out.
    // Database and exchange failures raise with their message; what was
    // recorded before them stays.
    TResultadoDistribuicao Consultar(int cdemp, int maxPaginas = 0);

    QString UltimoNSU(int cdemp);
    // Earliest time of the company's next query; invalid when it may go now.
    QDateTime ProximaConsulta(int cdemp);
    // The documents recorded for the company, in NSU order.
    QList<TDocumentoDistribuido> Documentos(int cdemp);

private:
    struct Reserva
    {
        bool obtida = false;
        QString cnpj;
        QString ultNSU;
        QDateTime ate;
    };
    Reserva reservar(int cdemp);
    // One query and its recording; true when the next page should follow.
    bool pagina(int cdemp, const Reserva &reserva, TResultadoDistribuicao &resultado);
    void liberar(int cdemp, const QDateTime &ate);

    vx::Session &m_db;
    TVIVoNFe &m_componente;
    const vx::Clock &m_clock;
};

} // namespace vx::nfe
