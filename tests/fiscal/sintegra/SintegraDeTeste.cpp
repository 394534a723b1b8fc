/*
 * Loads fixture text files into the database and keeps a run's log as plain text for comparison.
 * CarregarLinhas cuts each line into a table and its pairs, finds the table's definition and has
 * valorDaColuna turn each text into a value of the column's type before it is bound. A table is
 * emptied when its first row in a file is met, so a second file replaces the rows of the tables it
 * names and leaves the others alone. LogEmTexto puts each entry behind a prefix for its colour,
 * and texto and contem read those lines back.
 */
#include "tests/fiscal/sintegra/SintegraDeTeste.h"

#include "core/db/Session.h"
#include "core/entities/Tables.h"
#include "core/util/Currency.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace {

// The word NULL gives an invalid QVariant, bound as SQL NULL, so a text column cannot hold that
// word. Unreadable numbers become zero instead of failing the test.
QVariant valorDaColuna(const orm::ColumnDef &c, const QString &t)
{
    if (t == u"NULL")
        return QVariant();
    switch (c.type) {
    case orm::ValueType::Integer:
    case orm::ValueType::SmallInt:
        return t.toLongLong();
    case orm::ValueType::Currency:
        return Currency::parseInvariant(t).value_or(Currency()).toVariant();
    case orm::ValueType::Double:
    case orm::ValueType::Real:
        return t.toDouble();
    case orm::ValueType::DateTime:
        // Ten characters are a date alone: "2026-03-05" is read as "2026-03-05T00:00:00". Longer
        // text gets a "T" for its blank, as ISO format wants.
        return QDateTime::fromString(t.size() == 10 ? t + u"T00:00:00"_s : QString(t).replace(u' ', u'T'), Qt::ISODate);
    default:
        return t;
    }
}

} // namespace

void CarregarLinhas(Session &sessao, const QString &arquivo, sintegra::PedidoDoSintegra *pedido)
{
    QFile f(arquivo);
    // A failed ASSERT leaves this function but not its caller, which has to check
    // HasFatalFailure() before relying on the rows.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
    QSet<QString> limpas;
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(u'#'))
            continue;
        const QStringList partes = linha.split(u'|');
        const QString tabela = partes.first();
        if (tabela == u"PEDIDO") {
            ASSERT_NE(pedido, nullptr) << "pedido em " << arquivo.toStdString();
            for (const QString &p : partes.mid(1)) {
                // The value is all that follows the first "=", so it may hold "=" itself, though
                // not "|".
                const QString k = p.section(u'=', 0, 0), v = p.section(u'=', 1);
                if (k == u"empresa")
                    pedido->empresa = v.toInt();
                else if (k == u"inicio")
                    pedido->inicio = QDate::fromString(v, Qt::ISODate);
                else if (k == u"fim")
                    pedido->fim = QDate::fromString(v, Qt::ISODate);
            }
            continue;
        }
        const orm::TableDef *def = entities::findTable(tabela);
        ASSERT_NE(def, nullptr) << "tabela " << tabela.toStdString();
        if (!limpas.contains(tabela)) {
            // The fixture's rows are the only ones the case sees.
            sessao.command(u"DELETE FROM %1"_s.arg(tabela));
            limpas.insert(tabela);
        }
        QStringList colunas, marcas;
        QVariantList valores;
        for (const QString &p : partes.mid(1)) {
            const QString k = p.section(u'=', 0, 0), v = p.section(u'=', 1);
            const int i = def->indexOf(k);
            ASSERT_GE(i, 0) << tabela.toStdString() << "." << k.toStdString();
            colunas << def->columns[size_t(i)].columnName();
            marcas << u"?"_s;
            valores << valorDaColuna(def->columns[size_t(i)], v);
        }
        sessao.command(u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(tabela, colunas.join(u", "_s), marcas.join(u", "_s)),
                       valores);
    }
}

void LogEmTexto::adicionar(const sintegra::LinhaDoLog &linha)
{
    const char *cor = linha.cor == sintegra::CorDoLog::Erro      ? "erro: "
                      : linha.cor == sintegra::CorDoLog::Sucesso ? "ok: "
                                                                 : "info: ";
    linhas << QString::fromLatin1(cor) + linha.texto;
}

QByteArray LogEmTexto::texto() const
{
    QByteArray t;
    for (const QString &l : linhas)
        t += l.toUtf8() + '\n';
    return t;
}

bool LogEmTexto::contem(const QString &parte) const
{
    for (const QString &l : linhas)
        if (l.contains(parte))
            return true;
    return false;
}

} // namespace vx::test
