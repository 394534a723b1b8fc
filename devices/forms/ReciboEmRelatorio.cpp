/*
 * Lays out a payment receipt as an A4 report, previews it, and hands the data module a print
 * service that uses it. InstalarImpressaoNoDM builds one function that reads the current company
 * and gives it to both the service and the receipt. ImprimirRecibo calls that function for each
 * print, passes the record to Montar and opens the result in the preview.
 */
#include "devices/forms/ReciboEmRelatorio.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/orm/SimpleDAO.h"
#include "core/report/Report.h"
#include "core/report/widgets/ReportPreview.h"
#include "core/util/Documents.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/TextFold.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::devices {

report::Document TReciboEmRelatorio::Montar(const TT_EMP &e, bool DuasVias, bool Assina, bool ParaFornecedor,
                                            const TT_RECIBO &r, quint16 a, quint16 d, quint16 m, const QStringList &mes)
{
    report::Report relatorio(report::PageSetup::a4().setMargins(15, 15, 15, 15));
    // Padded to six digits: receipt 42 is titled "Recibo 000042".
    relatorio.info().title = u"Recibo %1"_s.arg(r.RECNO(), 6, 10, QLatin1Char('0'));
    const QString nome = e.FANTEMP().trimmed().isEmpty() ? e.DEEMP().trimmed() : e.FANTEMP().trimmed();
    // mes is indexed from 0 and m counts from 1, so m = 3 takes mes[2]; value() yields an empty
    // name instead of failing when the index is out of range.
    const QString data = u"%1, %2 de %3 de %4"_s
                             .arg(e.CIDEMP().trimmed())
                             .arg(d)
                             .arg(mes.value(m - 1))
                             .arg(a);
    QFont titulo;
    titulo.setPointSize(14);
    titulo.setBold(true);
    // Each copy is a band 125 high; two take 250 of the 267 mm that A4 leaves between its 15 mm
    // margins, so both fit on one page. Much taller bands would push the second copy over.
    for (int via = 0; via < (DuasVias ? 2 : 1); ++via) {
        report::Band &b = relatorio.addBand(report::BandKind::Title, u"via%1"_s.arg(via), 125);
        b.addLabel({0, 0, 180, 7}, nome).setFont(titulo);
        b.addLabel({0, 8, 180, 5}, e.ENDEMP().trimmed() + u", "_s + e.NUMEMP().trimmed() + u" - "_s +
                                       e.BAIEMP().trimmed() + u" - "_s + e.CIDEMP().trimmed() +
                                       u"/"_s + e.ESTEMP().trimmed());
        b.addLabel({0, 20, 90, 8}, u"RECIBO Nº %1"_s.arg(r.RECNO(), 6, 10, QLatin1Char('0'))).setFont(titulo);
        b.addLabel({90, 20, 90, 8}, u"Valor R$ "_s + r.VALOR().toString(2))
            .setFont(titulo)
            .setAlignment(Qt::AlignRight);
        const QString quem = ParaFornecedor ? u"Pagamos a "_s : u"Recebemos de "_s;
        // Digits are extracted first so that a number stored with or without punctuation prints
        // alike.
        const QString documento = FormataCpfCnpj(TextFold::digitsOnly(r.CNPJCPF()));
        b.addMemo({0, 35, 180, 20}, quem + r.DECLI().trimmed() +
                                        (documento.isEmpty() ? QString() : u", C.N.P.J/C.P.F "_s + documento) +
                                        u", a importância de "_s + ValorPorExtenso(r.VALOR()) +
                                        u" referente a:"_s)
            .setWordWrap(true);
        b.addLabel({0, 58, 180, 5}, r.REF1());
        b.addLabel({0, 64, 180, 5}, r.REF2());
        b.addLabel({0, 70, 180, 5}, r.REF3());
        b.addLabel({0, 85, 180, 5}, data);
        if (Assina) {
            b.addLabel({90, 103, 90, 5}, u"_______________________________________"_s)
                .setAlignment(Qt::AlignHCenter);
            // Whoever received the money signs: the payee when the company pays a supplier,
            // otherwise the company itself.
            b.addLabel({90, 108, 90, 5}, ParaFornecedor ? AssinanteDoRecibo(r) : nome).setAlignment(Qt::AlignHCenter);
        }
    }
    return relatorio.build();
}

void TReciboEmRelatorio::ImprimirRecibo(bool DuasVias, bool, bool Assina, bool ParaFornecedor, const TT_RECIBO &Recibo,
                                        quint16 a, quint16 d, quint16 m, const QStringList &mes)
{
    report::ReportPreview previa(Montar(*m_empresa(), DuasVias, Assina, ParaFornecedor, Recibo, a, d, m, mes));
    previa.exec();
}

std::shared_ptr<TImpressaoDoDM> InstalarImpressaoNoDM(TDM &dm)
{
    // dm is captured by reference and read at each call, so a change of company in the session is
    // followed; dm must outlive the services built here.
    TImpressaoDoDM::Empresa empresa = [&dm]() -> std::shared_ptr<const TT_EMP> {
        auto e = std::make_shared<TT_EMP>();
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(dm.Conexao()));
        if (!dao.findByKey(dm.Sessao().CDEMP, *e))
            throw Error(u"A empresa %1 não está cadastrada."_s.arg(dm.Sessao().CDEMP));
        return e;
    };
    auto impressao = std::make_shared<TImpressaoDoDM>(empresa);
    impressao->ReciboGrafico = std::make_shared<TReciboEmRelatorio>(empresa);
    dm.DefinirImpressao(impressao);
    return impressao;
}

} // namespace vx::devices
