/*
 * Builds the parts that printouts share: fonts, formatted values, column tables and the page
 * footer. A table comes from one list of Coluna given to both titulos and campos, which take
 * position, width and alignment from it, so captions stay above their fields.
 */
#include "finance/receivables/PecasDeRelatorio.h"

#include "core/report/Band.h"
#include "core/report/Controls.h"
#include "core/report/Fonte.h"
#include "core/report/Report.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace vx::finance::pecas {

QFont fonte(int pontos, bool negrito)
{
    return report::Arial(pontos, negrito);
}

report::TextFn moeda(const QString &campo)
{
    // The field name is captured by copy because the function runs later, when a row is printed.
    return [campo](const report::Context &c) { return Currency::fromVariant(c.value(campo)).toString(2); };
}

report::TextFn pagina()
{
    return [](const report::Context &c) { return u"Página: "_s + QString::number(c.page()); };
}

report::TextFn paginaNumero()
{
    return [](const report::Context &c) { return u"Página# "_s + QString::number(c.page()); };
}

QVariant dinheiro(Currency v)
{
    return QVariant::fromValue(v);
}

QString data(const QDate &d, const char *formato)
{
    // A missing date prints as blank.
    return d.isValid() ? d.toString(QString::fromLatin1(formato)) : QString();
}

QString inteiro(qint64 n)
{
    // The locale is fixed, so 1234567 gives "1.234.567" whatever the machine's settings.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

void titulos(report::Band &banda, const QList<Coluna> &colunas, double y, int pontos)
{
    for (const Coluna &col : colunas)
        banda.addLabel({col.x, y, col.w, 4.5}, col.titulo)
            .setFont(fonte(pontos, true))
            .setAlignment(col.dinheiro ? Qt::AlignRight : Qt::AlignLeft);
}

void campos(report::Band &detalhe, const QList<Coluna> &colunas, double altura, int pontos)
{
    for (const Coluna &col : colunas) {
        // Money goes through moeda for its two decimals; other fields print as they come.
        report::Label &l =
            detalhe.addLabel({col.x, 0, col.w, altura}, col.dinheiro ? moeda(col.campo) : report::field(col.campo));
        l.setFont(fonte(pontos)).setAlignment(col.dinheiro ? Qt::AlignRight : Qt::AlignLeft);
        l.setName(col.campo);
    }
}

void rodapeDoSistema(report::Report &r, const QDateTime &emissao)
{
    report::Band &rod = r.addBand(report::BandKind::PageFooter, u"rodape"_s, 6);
    QFont marca = fonte(7, true);
    marca.setItalic(true);
    rod.addLabel({0, 1, 60, 4}, u"Sistema Vendrix"_s).setFont(marca);
    // Starts at 120 mm and ends at the right margin, 190, clear of the system's name, which ends
    // at 60.
    if (emissao.isValid())
        rod.addLabel({Largura - 70, 1, 70, 4}, u"Impresso em: "_s + emissao.toString(u"dd/MM/yyyy HH:mm"_s))
            .setFont(fonte(7))
            .setAlignment(Qt::AlignRight);
}

} // namespace vx::finance::pecas
