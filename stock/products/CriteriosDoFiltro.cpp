/*
 * Turns what was typed in the product filter into a list of column, operator and value conditions,
 * plus an order and a city code. Blank fields add no condition. It queries the database itself
 * just to turn a company's short name into codes. A date that cannot be read throws, so the caller
 * gets either a whole filter or an error.
 */
#include "stock/products/CriteriosDoFiltro.h"

#include "core/db/EscaparLike.h"
#include "core/db/Session.h"
#include "stock/products/Digitado.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "core/util/Texts.h"

#include <QSqlQuery>

namespace vx::stock {

using namespace Qt::StringLiterals;
using O = shell::CondicaoDeProduto::Operador;

namespace {

// An untouched mask such as "__/__/____" counts as empty and sets no limit; "01/__/____" leaves
// "01" behind, so it goes on to data() and is refused there.
bool vazia(const QString &data)
{
    QString t = data;
    t.remove(u'/').remove(u' ').remove(u'_');
    return t.isEmpty();
}

QDate data(const QString &texto)
{
    // The parse also checks the calendar, so a 31/02 is refused rather than moved to March.
    const QDate d = QDate::fromString(texto.trimmed(), u"dd/MM/yyyy"_s);
    if (!d.isValid())
        throw Error(u"\"%1\" não é uma data válida.\nInforme a data como dd/mm/aaaa."_s.arg(texto.trimmed()));
    return d;
}


// Stored descriptions carry no accents; the typed text is folded alike.
void textual(shell::FiltroDeProdutos &f, const char *coluna, const QString &texto)
{
    // Blanks alone set no condition; they would otherwise ask for descriptions containing blanks.
    if (texto.trimmed().isEmpty())
        return;
    const QString t = RemoveAcentos(texto);
    // As typed, blanks and all: each blank typed is a blank of the description.
    if (t.startsWith(u' '))
        f.condicoes.append({QLatin1String(coluna), O::Contem, t});
    else
        f.condicoes.append({QLatin1String(coluna), O::ComecaCom, t});
}

} // namespace

shell::FiltroDeProdutos MontarFiltro(Session &session, const CriteriosDoFiltro &c)
{
    shell::FiltroDeProdutos f;
    if (!c.codigo.trimmed().isEmpty())
        f.condicoes.append({u"CDITEM"_s, O::Igual, InteiroDigitado(c.codigo, u"o código"_s)});
    if (!c.fornecedor.trimmed().isEmpty())
        f.condicoes.append({u"CDFOR"_s, O::Igual, InteiroDigitado(c.fornecedor, u"o fornecedor"_s)});
    if (c.grupo > 0)
        f.condicoes.append({u"CDGRUIT"_s, O::Igual, c.grupo});
    textual(f, "DEITEM", c.descricao);
    textual(f, "MRCITEM", c.fabricante);
    if (!c.classificacao.trimmed().isEmpty())
        f.condicoes.append({u"CLASFIS"_s, O::ComecaCom, c.classificacao});
    if (!c.cst.trimmed().isEmpty())
        f.condicoes.append({u"CODCST"_s, c.cstDiferente ? O::Diferente : O::Igual, c.cst.trimmed()});
    if (!c.empresa.trimmed().isEmpty()) {
        // Every company whose short name begins with the chosen one.
        QVariantList codigos;
        // The match is by prefix: "LOJA" also brings the codes of "LOJA 2".
        QSqlQuery q = session.exec(u"SELECT CDEMP FROM T_EMP WHERE %1 ORDER BY CDEMP"_s.arg(
                                       session.dialect().ciLike(u"APELIDO"_s, u"?"_s) + u" ESCAPE '\\'"_s),
                                   {LikeComecandoCom(c.empresa)});
        while (q.next())
            codigos << q.value(0).toInt();
        // The condition is added even when no company matched; leaving it out would drop the
        // company restriction altogether.
        f.condicoes.append({u"EMPIT"_s, O::EmLista, codigos});
    }
    if (!c.barras.trimmed().isEmpty())
        f.condicoes.append({u"BARCODEIT"_s, O::Contem, c.barras.trimmed()});
    const QString coluna = c.dataDeAlteracao ? u"DTALTERACAO"_s : u"DATACADIT"_s;
    if (!vazia(c.inicio))
        f.condicoes.append({coluna, O::MaiorOuIgual, procedures::sql::bind(QDateTime(data(c.inicio), QTime(0, 0)))});
    // The limit is the last second of the day, so the same day typed at both ends covers that day
    // from 00:00:00 to 23:59:59. With midnight here, records made later that day would be lost.
    if (!vazia(c.fim))
        f.condicoes.append({coluna, O::MenorOuIgual, procedures::sql::bind(QDateTime(data(c.fim), QTime(23, 59, 59)))});
    if (!c.codigoNoFab.trimmed().isEmpty())
        f.condicoes.append({u"COD_DO_FAB"_s, O::Contem, c.codigoNoFab.trimmed()});
    f.ordem = c.ordemPorDescricao ? u"deitem"_s : u"cditem"_s;
    f.codibge = c.codibge;
    return f;
}

} // namespace vx::stock
