/*
 * Builds the payment receipt as a report document and works out the name of the file it is kept
 * in. MontarRecibo turns the company and receipt records into texts once, then lays them out in a
 * loop over two bands of one Letter page, so both copies carry the same number, amount and payer.
 * Images arrive as file paths and are tried during the layout, because the header text depends on
 * whether a logo could be loaded.
 */
#include "sales/reports/ReciboDoRelatorio.h"

#include "sales/reports/ComunsDosImpressos.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_RECIBO.h"
#include "core/report/Report.h"
#include "core/util/Documents.h"
#include "core/util/Numbers.h"
#include "core/util/Texts.h"

#include <QFileInfo>
#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

QString NomeDoArquivoDoRecibo(const QString &decli, quint16 ano, quint16 mes, const QStringList &meses)
{
    // The payer's first ten characters as typed; only what a file name cannot
    // hold (a folder separator, a reserved or control character) is left out,
    // and leading dots, so the name never leaves the receipts' folder.
    QString nome;
    // The cut to ten characters comes before the filter, so a dropped character is not made up
    // from the rest of the name: "A/B COMERCIO" is cut to "A/B COMERC" and gives "AB COMERC".
    for (const QChar c : decli.trimmed().left(10))
        if (c.category() != QChar::Other_Control && !QStringView(u"/\\:*?\"<>|").contains(c))
            nome += c;
    while (nome.startsWith(u'.'))
        nome.remove(0, 1);
    // The cut can end on a space: "CASA BELA SUL" leaves "CASA BELA " after ten characters, and
    // the space would otherwise stand before the bracket.
    nome = nome.trimmed();
    if (nome.isEmpty())
        nome = u"RECIBO"_s;
    // mes counts from 1, so month 3 reads entry 2 of the list; with "MARÇO" there and the year
    // 2024 the ending is "(MAR-2024).PDF". For a month outside the list value() gives an empty
    // text, where a plain index would be out of range.
    return nome + u"("_s + meses.value(mes - 1).left(3) + u"-"_s + QString::number(ano).rightJustified(4, u'0')
           + u").PDF"_s;
}

QString AplicarMascara(const QString &texto, const QString &mascara)
{
    const QString t = texto.trimmed();
    QString out;
    qsizetype i = 0;
    // The end of the text is tested before a fixed character is copied, so a short text gets no
    // dangling separator: with "*****-***", "12345678" gives "12345-678" but "12345" stays
    // "12345". Characters beyond the last "*" are dropped.
    for (const QChar m : mascara) {
        if (i >= t.size())
            break;
        if (m == u'*')
            out += t.at(i++);
        else
            out += m;
    }
    return out;
}

namespace {

using namespace vx::report;

// An image shown only when its file exists and holds a picture.
bool carregar(ImageControl &img, const QString &arquivo)
{
    // The tests run from left to right, so a blank path or a missing file never reaches load().
    const bool ok = !arquivo.trimmed().isEmpty() && QFileInfo::exists(arquivo.trimmed()) && img.load(arquivo.trimmed())
                    && !img.image().isNull();
    img.setVisible(ok);
    // A failed load leaves the control empty and hidden; a later call on the same control can
    // still fill and show it, which is how the default logo follows the company's.
    if (!ok)
        img.setImage(QImage());
    return ok;
}

} // namespace

Document MontarRecibo(const TT_EMP &e, bool duasVias, bool paraFornecedor, const TT_RECIBO &r, const ImagensDoRecibo &imagens)
{
    // Letter less 10 mm on each side leaves 195.9 by 259.4 mm, so two bands of 125 mm fit on one
    // page.
    Report rep(PageSetup::custom({215.9, 279.4}).setMargins(10, 10, 10, 10)); // Letter
    rep.info().title = u"RECIBO"_s;
    const double largura = 195.9;

    // The company's header as the receipt types it.
    const QString cep = SoNumeros(e.CEPEMP());
    // Six lines, the most the header area takes: they start at 3 mm and step by 4.5, so the sixth
    // ends at 30, above the first field at 34. An empty CEP stays blank, as converting it would
    // give the number 0.
    QStringList cabecalho{e.FANTEMP().trimmed(), e.DEEMP().trimmed(),
                          u"CNPJ: "_s + FormataCpfCnpj(SoNumeros(e.CNPJEMP())),
                          u"End.: "_s + FormataNome(e.ENDEMP().trimmed()) + u", "_s + e.NUMEMP().trimmed() + u", "_s
                              + FormataNome(e.BAIEMP().trimmed()) + u" - "_s + FormataNome(e.CIDEMP().trimmed()) + u"/"_s
                              + e.ESTEMP().trimmed(),
                          u"CEP: "_s + (cep.isEmpty() ? QString() : FormataCEP(cep.toLongLong())),
                          u"Fone : "_s + FormataTelefone(e.DDDEMP().trimmed() + e.FONEMP().trimmed()) + u" Email: "_s
                              + e.EMAILEMP().trimmed().toLower()};
    const QString cidadeData = e.CIDEMP().trimmed() + u"/"_s + e.ESTEMP().trimmed() + u", "_s
                               + r.DATA().date().toString(u"dd/MM/yyyy"_s);
    const QString numero = QString::number(r.RECNO()).rightJustified(6, u'0');
    const QString documento = FormataCpfCnpj(SoNumeros(r.CNPJCPF()));
    const QString referente = r.REF1() + u" "_s + r.REF2() + u" "_s + r.REF3();
    const bool logoExpandido = e.LOGOEXPANDIDASN().trimmed() == u"S";

    const double altura = 125;
    for (int via = 0; via < 2; ++via) {
        // The first copy is the page header, the second the title band below it.
        Band &b = rep.addBand(via == 0 ? BandKind::PageHeader : BandKind::Title, via == 0 ? u"via1"_s : u"via2"_s, altura);
        // The second band is added even for a single copy, but with no height and no controls.
        if (via == 1 && !duasVias) {
            b.setHeight(0);
            b.setVisible(false);
            continue;
        }
        b.addBox({0, 0, largura, altura - 5});
        ImageControl &logo = b.addImage({3, 3, 40, 25});
        bool comLogo = logoExpandido && (via == 0 || duasVias) && carregar(logo, imagens.logo);
        // The default logo is tried only after the company's own failed. comLogo stays false when
        // neither loads, and the first copy then types the fuller header below.
        if (logoExpandido && !comLogo)
            comLogo = carregar(logo, imagens.logoPadrao);
        if (!logoExpandido)
            logo.setVisible(false);
        QStringList linhas = cabecalho;
        // For a supplier the first copy carries the supplier's header and the second the
        // company's, both without a logo.
        if (paraFornecedor) {
            logo.setVisible(false);
            linhas = QStringList{r.FANTFOR().trimmed().toUpper(), r.RAZAOFOR().trimmed().toUpper(),
                                 u"CNPJ: "_s + FormataCpfCnpj(SoNumeros(r.CNPJCPF())),
                                 r.ENDFOR().trimmed().toUpper() + u" - "_s + r.CIDFOR().trimmed(), QString(), QString()};
            if (via == 1)
                linhas = cabecalho;
        } else if (logoExpandido && !comLogo && via == 0) {
            // No logo to show: the first copy types the header in capitals instead.
            linhas = QStringList{e.FANTEMP().trimmed().toUpper(), e.DEEMP().trimmed().toUpper(),
                                 u"CNPJ: "_s + FormataCpfCnpj(SoNumeros(e.CNPJEMP())) + u" I.E: "_s
                                     + AplicarMascara(e.IEEMP(), u"*********-*"_s),
                                 e.ENDEMP().trimmed().toUpper() + u", "_s + e.NUMEMP().trimmed() + u" - "_s
                                     + e.BAIEMP().trimmed(),
                                 u"CEP:"_s + AplicarMascara(cep, u"*****-***"_s) + u" - "_s
                                     + e.CIDEMP().trimmed().toUpper() + u"/"_s + e.ESTEMP().trimmed().toUpper(),
                                 u"Email:"_s + e.EMAILEMP().trimmed()};
        }
        for (int i = 0; i < linhas.size(); ++i)
            b.addLabel({46, 3 + 4.5 * i, 110, 4.5}, linhas[i]).setFont(FonteDoRelatorio(i == 0 ? 10 : 7.5, i == 0));
        b.addLabel({158, 3, 35, 7}, u"RECIBO"_s).setFont(FonteDoRelatorio(14, true)).setAlignment(Qt::AlignRight);
        b.addLabel({158, 11, 17, 5}, u"NR.º:"_s).setFont(FonteDoRelatorio(8, true));
        b.addLabel({175, 11, 18, 5}, numero).setFont(FonteDoRelatorio(9, true)).setAlignment(Qt::AlignRight);
        b.addLabel({158, 18, 35, 7}, r.VALOR().toString(2)).setFont(FonteDoRelatorio(12, true)).setAlignment(Qt::AlignRight);

        // The parameter altura hides the band height of the same name. Texts that may wrap get 12
        // mm instead of 6, and the next field starts lower to match: EXTENSO runs from 50 to 62,
        // so REFERENTE starts at 64.
        const auto campo = [&b](double y, const QString &rotulo, const QString &texto, double altura = 6) {
            b.addLabel({3, y, 30, 5}, rotulo).setFont(FonteDoRelatorio(7.5, true));
            b.addMemo({34, y, 158, altura}, texto).setFont(FonteDoRelatorio(9));
        };
        campo(34, u"CLIENTE"_s, r.DECLI().trimmed());
        campo(42, u"CNPJ/CPF"_s, documento);
        campo(50, u"EXTENSO"_s, ValorPorExtenso(r.VALOR()), 12);
        campo(64, u"REFERENTE"_s, referente, 12);
        campo(78, u"EMITENTE"_s, paraFornecedor ? r.RAZAOFOR().trimmed() : e.DEEMP().trimmed());
        campo(86, u"LOCAL E DATA"_s, cidadeData);
        // The image ends at 93 + 15 = 108 mm, just above the signature line at 109.
        ImageControl &assinatura = b.addImage({110, 93, 60, 15});
        if (!carregar(assinatura, imagens.assinatura) || (via == 1 && !duasVias))
            assinatura.setVisible(false);
        b.addLine({100, 109}, {190, 109});
        if (paraFornecedor)
            b.addLabel({100, 110, 90, 4.5}, AssinanteDoRecibo(r)).setFont(FonteDoRelatorio(8)).setAlignment(Qt::AlignHCenter);
        // Outside the lambda altura is the band's 125, so this text runs from 114 to 119 mm,
        // inside the frame that ends at 120.
        b.addLabel({3, altura - 11, 80, 5}, u"Sistema Vendrix"_s).setFont(FonteDoRelatorio(7, true, true));
    }
    return rep.build();
}

} // namespace vx::sales::relatorios
