/*
 * Walks the national DF-e distribution for a company one page at a time and stores what it
 * delivers. Consultar first has reservar claim the company's row in T_EMP by moving its next-query
 * time ahead, then pagina sends one query and commits the documents, the new cursor and the next
 * allowed time together, which also ends the claim. When a page throws, liberar clears the claim
 * instead. The cursor and the time live in the database, so terminals share them and a later walk
 * resumes from there.
 */
#include "fiscal/nfe/component/CursorDistribuicaoDFe.h"

#include "core/db/Session.h"
#include "core/util/TextFold.h"

#include "fiscal/dfe/distribution/DistDFeInt.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/component/WebServices.h"

#include <algorithm>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::dfe::TdocZipCollectionItem;
using Fim = TResultadoDistribuicao::Fim;
using S = TSchemaDFe;

namespace {

// Empty, non-numeric, zero and negative text all give 0, the start of the distribution;
// "000000000000123" gives 123.
qint64 numero(const QString &nsu)
{
    bool ok = false;
    const qint64 n = nsu.trimmed().toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

// Pads to one width, so 1234 becomes 000000000001234 and NSUs sort as text in the same order as
// they do as numbers. ORDER BY NSU in Documentos rests on this.
QString quinze(qint64 n) { return QString::number(n).rightJustified(15, u'0'); }

QString quando(const QDateTime &d) { return d.toString(u"dd/MM/yyyy HH:mm:ss"_s); }

// An invalid date becomes a null that still carries the date-time type, so the column is cleared
// instead of receiving a made-up time.
QVariant dataOuNulo(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.toLocalTime()) : QVariant(QMetaType::fromType<QDateTime>());
}

// What the company keeps of one distributed document.
TDocumentoDistribuido registro(const TdocZipCollectionItem &item)
{
    TDocumentoDistribuido d;
    d.NSU = quinze(numero(item.NSU));
    d.Schema = vx::dfe::SchemaDFeToStr(item.schema);
    d.XML = item.XML;
    // A name that ends in a slash is a folder with no file in it, so it is stored as empty.
    d.NomeArq = item.NomeArq.endsWith(u'/') ? QString() : item.NomeArq;
    // The two event schemas fill their own members of the item; whatever else arrives is read from
    // resDFe, the full note as well as its summary.
    switch (item.schema) {
    case S::schresEvento:
        d.Chave = item.resEvento.chDFe;
        d.CNPJCPF = item.resEvento.CNPJCPF;
        d.dhEmi = item.resEvento.dhEvento;
        d.tpEvento = TpEventoToStr(item.resEvento.tpEvento);
        d.xEvento = item.resEvento.xEvento;
        break;
    case S::schprocEventoNFe:
        d.Chave = item.procEvento.chDFe;
        d.CNPJCPF = item.procEvento.CNPJ;
        d.dhEmi = item.procEvento.dhEvento;
        d.tpEvento = TpEventoToStr(item.procEvento.tpEvento);
        // The description in the registration's answer comes first; the one the event was sent
        // with fills in when that is empty.
        d.xEvento = item.procEvento.RetinfEvento.xEvento.isEmpty() ? item.procEvento.detEvento.descEvento
                                                                   : item.procEvento.RetinfEvento.xEvento;
        break;
    default:
        d.Chave = item.resDFe.chDFe;
        d.CNPJCPF = item.resDFe.CNPJCPF;
        d.xNome = item.resDFe.xNome;
        d.dhEmi = item.resDFe.dhEmi;
        d.vNF = item.resDFe.vNF;
        break;
    }
    return d;
}

} // namespace

QString TResultadoDistribuicao::Mensagem() const
{
    // Carries its own leading space, so it can be appended to a sentence or vanish without leaving
    // a gap.
    const QString proxima = proximaConsulta.isValid()
                                ? u" A próxima consulta será permitida a partir de %1."_s.arg(quando(proximaConsulta))
                                : QString();
    switch (fim) {
    case Fim::Completa:
        return u"Distribuição consultada até o último NSU (%1): %2 documento(s) recebido(s).%3"_s.arg(ultNSU)
            .arg(documentos.size())
            .arg(proxima);
    case Fim::SemDocumentos:
        return u"Nenhum documento novo na distribuição (137): %1 documento(s) recebido(s).%2"_s.arg(documentos.size())
            .arg(proxima);
    case Fim::ConsumoIndevido:
        return u"A SEFAZ recusou a consulta por consumo indevido (656).%1"_s.arg(proxima);
    case Fim::Bloqueada:
        return u"Consulta à distribuição de DF-e não enviada: a SEFAZ admite uma nova consulta desta empresa só uma "
               u"hora depois da última que chegou ao fim, e uma de cada vez.%1"_s.arg(proxima);
    case Fim::Interrompida:
        return u"A leitura da distribuição parou no NSU seguinte a %1: %2"_s.arg(ultNSU, xMotivo);
    case Fim::Recusada:
        return u"A SEFAZ recusou a consulta à distribuição: %1 - %2"_s.arg(cStat).arg(xMotivo);
    case Fim::LimiteDePaginas:
        return u"Distribuição consultada até o NSU %1 de %2; há mais documentos a receber."_s.arg(ultNSU, maxNSU);
    }
    return {};
}

TCursorDistribuicaoDFe::TCursorDistribuicaoDFe(vx::Session &db, TVIVoNFe &componente, const vx::Clock &clock)
    : m_db(db), m_componente(componente), m_clock(clock)
{
}

// Claims the right to query by compare-and-set on the stored time. At 10:00:00 a free company is
// held until 10:05:00; a second terminal at 10:00:02 updates no row and gets 10:05:00 back in
// `ate`. A terminal that dies in the middle of a query blocks the company no longer than that,
// because the hold runs out by itself.
TCursorDistribuicaoDFe::Reserva TCursorDistribuicaoDFe::reservar(int cdemp)
{
    const QDateTime agora = m_clock.now().toLocalTime();
    Reserva r;
    vx::Transaction tx(m_db);
    // Taken only when the stored time has passed: of two terminals that
    // try at once, the second finds the first one's hold.
    r.obtida = m_db.command(u"UPDATE T_EMP SET DHPROXDISTNFE = ? WHERE CDEMP = ? AND "
                            u"(DHPROXDISTNFE IS NULL OR DHPROXDISTNFE <= ?)"_s,
                            {agora.addSecs(kReservaDaConsultaSegundos), cdemp, agora}) == 1;
    // An unknown company also updates no row above; the missing row here is what tells it apart
    // from a company that is held. For a held one, DHPROXDISTNFE is the time that blocked the
    // claim.
    QSqlQuery q = m_db.exec(u"SELECT CNPJEMP, ULTNSUNFE, DHPROXDISTNFE FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!q.next())
        throw EVIVoNFeException(u"Empresa %1 não cadastrada."_s.arg(cdemp));
    r.cnpj = vx::TextFold::digitsOnly(q.value(0).toString());
    r.ultNSU = q.value(1).toString().trimmed();
    r.ate = q.value(2).toDateTime();
    q.finish();
    tx.commit();
    return r;
}

// An invalid `ate` writes null, which reservar accepts as free.
void TCursorDistribuicaoDFe::liberar(int cdemp, const QDateTime &ate)
{
    vx::Transaction tx(m_db);
    m_db.command(u"UPDATE T_EMP SET DHPROXDISTNFE = ? WHERE CDEMP = ?"_s, {dataOuNulo(ate), cdemp});
    tx.commit();
}

// Every round takes a new reservation. A page that wants a successor has left DHPROXDISTNFE null,
// so the next claim normally succeeds; if another terminal gets in between, the walk ends as
// Bloqueada and still returns the documents of its earlier pages.
TResultadoDistribuicao TCursorDistribuicaoDFe::Consultar(int cdemp, int maxPaginas)
{
    TResultadoDistribuicao resultado;
    for (;;) {
        const Reserva reserva = reservar(cdemp);
        // Read again from the database in each round, so a page starts after whatever was last
        // recorded, by this terminal or another.
        resultado.ultNSU = quinze(numero(reserva.ultNSU));
        if (!reserva.obtida) {
            resultado.fim = Fim::Bloqueada;
            resultado.proximaConsulta = reserva.ate;
            return resultado;
        }
        bool continuar = false;
        try {
            continuar = pagina(cdemp, reserva, resultado);
        } catch (...) {
            // The page failed before its end was recorded: nothing of it
            // counts, and the company may query again at once.
            try {
                liberar(cdemp, {});
            } catch (...) {
                // The database that failed may refuse this too; the first failure is the one to show.
            }
            throw;
        }
        if (!continuar)
            return resultado;
        // Tested after pagina has asked for another page, so a walk that finishes exactly on its
        // last allowed page keeps its real end and not LimiteDePaginas.
        if (maxPaginas > 0 && resultado.paginas >= maxPaginas) {
            resultado.fim = Fim::LimiteDePaginas;
            return resultado;
        }
    }
}

// Sends one query from resultado.ultNSU, commits its outcome and sets `fim` for the ends it
// recognises. Anything thrown before the commit leaves the cursor where it was, and Consultar then
// frees the reservation.
bool TCursorDistribuicaoDFe::pagina(int cdemp, const Reserva &reserva, TResultadoDistribuicao &resultado)
{
    if (reserva.cnpj.isEmpty())
        throw EVIVoNFeException(u"A empresa %1 está sem CNPJ configurado."_s.arg(cdemp));
    TDistribuicaoDFe &servico = m_componente.WebServices().DistribuicaoDFe;
    servico.cUFAutor = m_componente.Configuracoes().WebServices().UFCodigo();
    servico.CNPJCPF = reserva.cnpj;
    servico.ultNSU = resultado.ultNSU;
    // The service object outlives this call, so a single NSU or key left by another use is cleared
    // and the query goes by ultNSU alone.
    servico.NSU.clear();
    servico.chNFe.clear();
    m_componente.IniciarOperacao();
    servico.Executar();
    // Counted once Executar has returned, so a walk with paginas above 0 has a reply to read;
    // TManifestoDoDestinatario::Consultar depends on that.
    ++resultado.paginas;
    const vx::dfe::TRetDistDFeInt &r = servico.retDistDFeInt();
    resultado.cStat = r.cStat;
    resultado.xMotivo = r.xMotivo;
    resultado.maxNSU = r.maxNSU;

    // The documents read whole, in NSU order; the cursor goes to the last of
    // them, or to the reply's last NSU when the whole reply was read.
    QList<const TdocZipCollectionItem *> lidos;
    // DocumentosLidos cuts the list at the first document that could not be read, so neither it
    // nor those behind it can move the cursor.
    for (int i = 0; i < r.DocumentosLidos && i < r.docZip.Count(); ++i)
        lidos << &r.docZip.Items(i);
    std::stable_sort(lidos.begin(), lidos.end(),
                     [](const auto *a, const auto *b) { return numero(a->NSU) < numero(b->NSU); });
    const qint64 anterior = numero(resultado.ultNSU);
    qint64 cursor = anterior;
    QList<TDocumentoDistribuido> novos;
    QList<BatchStatement> gravar;
    const QDateTime agora = m_clock.now().toLocalTime();
    for (const TdocZipCollectionItem *item : lidos) {
        // Moves before the checks below: a document with a Problema or without XML is passed over
        // and will not be asked for again, though the former leaves a warning.
        cursor = std::max(cursor, numero(item->NSU));
        if (!item->Problema.isEmpty()) {
            resultado.avisos << item->Problema;
            continue;
        }
        if (item->XML.isEmpty())
            continue;
        const TDocumentoDistribuido d = registro(*item);
        novos << d;
        // Deleting first makes a document delivered twice replace its row instead of colliding
        // with it or appearing twice.
        gravar << BatchStatement{u"DELETE FROM T_DISTDFE WHERE CDEMP = ? AND NSU = ?"_s, {cdemp, d.NSU}};
        // Texts are cut to fixed lengths before they are bound while the XML goes in whole. The
        // amount travels as locale-independent text, so a decimal comma cannot slip in.
        gravar << BatchStatement{
            u"INSERT INTO T_DISTDFE (CDEMP, NSU, SCHEMA, CHAVE, CNPJCPF, XNOME, DHEMI, VNF, TPEVENTO, XEVENTO, "
            u"NOMEARQ, XML, DHRECEBIDO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {cdemp, d.NSU, d.Schema, d.Chave.left(44), d.CNPJCPF.left(14), d.xNome.left(100), dataOuNulo(d.dhEmi),
             d.vNF.toInvariantString(vx::Currency::Decimals), d.tpEvento, d.xEvento.left(100), d.NomeArq.left(255), d.XML, agora}};
    }
    // Only a reply read whole may take the cursor to its own ultNSU, which can lie beyond its last
    // document. From 120, documents 121 to 130 with ultNSU 135 move it to 135; if reading fails
    // after 124, it stays at 124.
    const bool inteira = r.Falha.isEmpty() && (r.cStat == 137 || r.cStat == 138);
    if (inteira)
        cursor = std::max(cursor, numero(r.ultNSU));
    // With 138, ultNSU 500 of maxNSU 500 is the end, while 500 of 800 asks for another page.
    const bool completa = inteira && r.cStat == 138 && numero(r.ultNSU) >= numero(r.maxNSU);
    const bool umaHora = r.cStat == 137 || r.cStat == 656 || completa;
    // Invalid when no wait is due; written as null, it lifts the hold and lets the next page go
    // out at once. The hour runs from `agora`, taken after the exchange.
    const QDateTime proxima = umaHora ? agora.addSecs(kEsperaAposConsultaCompletaSegundos) : QDateTime();
    // Goes in the same batch as the documents, so the cursor can never be stored ahead of them. It
    // also overwrites the reservation's time.
    gravar << BatchStatement{u"UPDATE T_EMP SET ULTNSUNFE = ?, DHPROXDISTNFE = ? WHERE CDEMP = ?"_s,
                             {quinze(cursor), dataOuNulo(proxima), cdemp}};
    {
        vx::Transaction tx(m_db);
        m_db.runBatch(gravar);
        tx.commit();
    }
    // The documents and the cursor reach the result after the commit, so the caller is not told of
    // rows that were rolled back.
    resultado.documentos << novos;
    resultado.ultNSU = quinze(cursor);
    resultado.proximaConsulta = proxima;

    // The failure is tested first because a reply can carry a normal status such as 138 and still
    // have a document that could not be read.
    if (!r.Falha.isEmpty()) {
        resultado.fim = Fim::Interrompida;
        resultado.xMotivo = r.Falha;
    } else if (r.cStat == 656) {
        resultado.fim = Fim::ConsumoIndevido;
    } else if (r.cStat == 137) {
        resultado.fim = Fim::SemDocumentos;
    } else if (r.cStat != 138) {
        resultado.fim = Fim::Recusada;
    } else if (completa) {
        resultado.fim = Fim::Completa;
    } else if (cursor <= anterior) {
        // A page that did not move the cursor would be asked again forever.
        resultado.fim = Fim::Recusada;
        resultado.xMotivo = u"A SEFAZ respondeu sem avançar o NSU (%1)."_s.arg(quinze(cursor));
    } else {
        // Leaves `fim` undecided: the next page or the page limit in Consultar sets it.
        return true;
    }
    return false;
}

QString TCursorDistribuicaoDFe::UltimoNSU(int cdemp)
{
    // A company that has never consulted gets fifteen zeros rather than an empty text.
    return quinze(numero(m_db.scalar(u"SELECT ULTNSUNFE FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toString()));
}

QDateTime TCursorDistribuicaoDFe::ProximaConsulta(int cdemp)
{
    const QDateTime ate = m_db.scalar(u"SELECT DHPROXDISTNFE FROM T_EMP WHERE CDEMP = ?"_s, {cdemp}).toDateTime();
    // A stored time that has already passed is reported as invalid, the same as no time at all.
    return ate.isValid() && ate > m_clock.now().toLocalTime() ? ate : QDateTime();
}

QList<TDocumentoDistribuido> TCursorDistribuicaoDFe::Documentos(int cdemp)
{
    QList<TDocumentoDistribuido> out;
    QSqlQuery q = m_db.exec(u"SELECT NSU, SCHEMA, CHAVE, CNPJCPF, XNOME, DHEMI, VNF, TPEVENTO, XEVENTO, NOMEARQ, XML "
                            u"FROM T_DISTDFE WHERE CDEMP = ? ORDER BY NSU"_s,
                            {cdemp});
    while (q.next()) {
        TDocumentoDistribuido d;
        d.NSU = q.value(0).toString();
        d.Schema = q.value(1).toString();
        d.Chave = q.value(2).toString();
        d.CNPJCPF = q.value(3).toString();
        d.xNome = q.value(4).toString();
        d.dhEmi = q.value(5).toDateTime();
        d.vNF = vx::Currency::fromVariant(q.value(6));
        d.tpEvento = q.value(7).toString();
        d.xEvento = q.value(8).toString();
        d.NomeArq = q.value(9).toString();
        d.XML = q.value(10).toString();
        out << d;
    }
    return out;
}

} // namespace vx::nfe
