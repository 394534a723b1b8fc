/*
 * Turns an invoice's payment plan into receivable titles in T_REC, inside a transaction the caller
 * owns. The plan is read first, then the order's open titles without a note number are cancelled,
 * and one title is inserted for each billed instalment. Instalments split the gross note value
 * exactly; a customer's FUNRURAL discount is taken off each one afterwards. The return value is
 * the number of titles made, 0 for a note without value.
 */
#include "fiscal/nfe/envio/TitulosDaNota.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/procedures/ReceivableRules.h"
#include "core/util/Celulas.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"

#include <QLocale>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::nfe {

namespace ReceivableRules = procedures::ReceivableRules;

int GerarTitulosDaNota(Session &s, const DadosDosTitulosDaNota &d, const Clock &relogio)
{
    RequireTransaction(s, "GerarTitulosDaNota");
    const QDateTime agora = relogio.now();
    const QString numeroDaNota = QString::number(d.nota.NUMNF());

    QList<ReceivableRules::PlanInstalment> plano;
    {
        auto q = s.exec(u"SELECT DIASVENCTO, PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY SEQPARC, DIASVENCTO"_s,
                        {d.forma.CDFPG()});
        while (q.next())
            plano << ReceivableRules::PlanInstalment{q.value(0).toInt(), Currency::fromVariant(q.value(1))};
    }
    const QList<ReceivableRules::PlanInstalment> parcelas = ReceivableRules::billedInstalments(plano);
    // A note without value makes no title, and so takes none of the order's.
    if (d.nota.VLNF() <= Currency())
        return 0;

    // The note's titles replace the order's open ones, in the caller's
    // transaction: a failure below rolls the cancellation back with them.
    // Only the order's own company's titles: another company may have an
    // order of the same number.
    if (d.venda.NRVEN_V() > 0)
        s.command(u"UPDATE T_REC SET STATIT = 'C', OBSTIT = ?, DTSTA = ?, USUSTA = ? WHERE NRVEN = ? AND EMPVEN = ? "
                  "AND STATIT = 'A' AND (NUMNF IS NULL OR NUMNF = '')"_s,
                  {(u"Cancelado na emissão da Nota Fiscal: "_s + numeroDaNota).left(60), agora, d.usuario.left(10),
                   d.venda.NRVEN_V(), d.venda.CDEMP_V()});

    // The bank code wins when it is positive; otherwise the carteira is used, with negative values
    // raised to 0.
    const int codpor = d.codigoDoBanco > 0 ? d.codigoDoBanco : std::max(d.carteira, 0);
    const Currency vlnf = d.nota.VLNF();
    // The percentage counts only for customers marked in RECEBEDESCONTONOBOLETO; zero switches off
    // both the discount and its note in OBSTIT.
    const Currency funrural = MarcaSim(d.cliente.RECEBEDESCONTONOBOLETO()) ? d.cliente.DescFunRural() : Currency();
    const QString obsFunrural =
        funrural > Currency()
            ? u"Desconto de "_s + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(funrural.toDouble(), 'f', 2)
                  + u"%  no valor da Nota Fiscal, referente ao FUNRURAL"_s
            : QString();
    const QDateTime hoje(agora.date(), QTime(0, 0));
    // A positive CONV takes the customer's place as CODCLI of the titles.
    const int cliente = d.cliente.CONV() > 0 ? d.cliente.CONV() : d.cliente.CDCLI();
    Currency acumulado;
    for (int i = 1; i <= parcelas.size(); ++i) {
        const ReceivableRules::PlanInstalment &p = parcelas[i - 1];
        // Each instalment but the last is cut to cents, and the last takes what remains, so the
        // parts add up to the note. 100.00 in three parts, the first two at 33.33%, gives 33.33,
        // 33.33 and 33.34.
        Currency valor = i < parcelas.size() ? (vlnf * p.percent / Currency::fromInt(100)).truncated(2) : vlnf - acumulado;
        // Summed before the discount below; adding the discounted value instead would push the
        // discount of earlier instalments into the last one.
        acumulado += valor;
        QString obs;
        if (funrural > Currency()) {
            // At 1.5%, 33.34 becomes 32.8399 and is rounded to 32.84.
            valor = (valor * (Currency::fromInt(100) - funrural) / Currency::fromInt(100)).roundedHalfAwayFromZero(2);
            obs = obsFunrural;
        }
        // Every title takes its own NRTIT; the place within the plan is kept in SEQTIT, counted
        // from 1.
        const qint64 nrtit =
            Counters::next(s, u"T_REC.NRTIT"_s, u"SELECT MAX(NRTIT) FROM T_REC"_s);
        // Days run from the note's issue date, not from the day the titles are made.
        const QDateTime vencimento(d.nota.EMIS().date().addDays(p.days), QTime(0, 0));
        try {
            // The bound values must follow the column list, skipping the columns given as
            // literals. The due date fills VENTIT, ORIGVEN and DTBASE; the discounted value fills
            // VALTIT, ORIGVAL and VALTITORIG, while REC_VLNF keeps the whole note. Because NUMNF
            // is filled, the cancelling update above passes over these titles if it runs again for
            // the same order.
            s.command(
                u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, CODPOR, CODCON, CODRED, DTREG, VALTIT, VENTIT, "
                "ORIGVEN, DTBASE, JURDIA, MULVEN, PCTIT, CUSTAS, CODLOTE, VLDESC, DESCONTONOBOLETO, EMTBOR, "
                "PROTESTOSN, PRG, AUTRECCAIXA, STATIT, USUSTA, DTSTA, OBSTIT, VENCLI, NRVEN, NUMOF, CDTPG, EMPVEN, "
                "TIPOVEN, NUMNF, NOSSONUM, GERADOPOR, EMPCLI, ORIGVAL, VALTITORIG, REC_VLNF, MODNF, EMPNF, CODNF, "
                "SERIENF) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 'N', 'N', 'N', 'N', 'A', ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, '', 'NF', ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {d.empresa.CDEMP(), nrtit, i, cliente, codpor, d.forma.CODRED(), d.forma.CODRED(), hoje,
                 valor.toVariant(), vencimento, vencimento, vencimento, d.empresa.JURDIA().toVariant(),
                 d.empresa.MULAPV().toVariant(), d.usuario.left(10), agora, obs, d.venda.CDVEN_V(),
                 d.venda.NRVEN_V(), d.venda.NRPEDCLI_V().trimmed(), d.venda.CDTPG_V(), d.venda.CDEMP_V(),
                 d.tipoDoVendedor.trimmed(), numeroDaNota, d.cliente.CDEMP(), valor.toVariant(), valor.toVariant(),
                 vlnf.toVariant(), d.nota.MODELO().trimmed(), d.nota.CDEMP(), d.nota.AUTOCOD(),
                 d.nota.SERIE().trimmed()});
        } catch (const Error &e) {
            // Raised again with its context so that the caller learns of the failure and can roll
            // back the cancellation and the titles already inserted.
            throw Error(u"Erro ao inserir o contas a receber da Nota Fiscal: "_s + e.message());
        }
    }
    // A failed insert leaves by exception, so reaching this line means every instalment has its
    // title.
    return int(parcelas.size());
}

} // namespace vx::nfe
