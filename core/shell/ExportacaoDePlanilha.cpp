#include "core/shell/ExportacaoDePlanilha.h"

#include <QAbstractItemModel>
#include <QSqlQueryModel>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::shell::ExportacaoDePlanilha {

namespace {

QVariant celula(const QVariant &v, bool comoTexto)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (comoTexto)
        return v.toString();
    // Numbers, money and dates go on as they are (the sheet writes them as
    // such); a date-time loses its time of day.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v;
}

// The field behind a column: a query model's own field name, else what the
// model gives as the header's UserRole, else the title.
QString nomeDoCampo(const QAbstractItemModel &dados, int coluna)
{
    if (const auto *q = dynamic_cast<const QSqlQueryModel *>(&dados))
        return q->record().fieldName(coluna);
    const QVariant campo = dados.headerData(coluna, Qt::Horizontal, Qt::UserRole);
    return campo.isValid() ? campo.toString() : dados.headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString();
}

TabelaExportada tabela(const QAbstractItemModel &dados, const QList<int> &colunas, bool seqtitComoTexto)
{
    TabelaExportada t;
    QList<bool> texto;
    for (const int c : colunas) {
        t.titulos << dados.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString campo = nomeDoCampo(dados, c).trimmed();
        texto << (seqtitComoTexto && campo.compare(u"seqtit"_s, Qt::CaseInsensitive) == 0);
    }
    for (int r = 0; r < dados.rowCount(); ++r) {
        QList<QVariant> linha;
        for (qsizetype i = 0; i < colunas.size(); ++i)
            linha << celula(dados.data(dados.index(r, colunas[i]), Qt::EditRole), texto[i]);
        t.linhas << linha;
    }
    return t;
}

} // namespace

TabelaExportada DoTfExport(const QAbstractItemModel &dados, const QList<int> &colunas)
{
    return tabela(dados, colunas, false);
}

TabelaExportada DoParaExcel(const QAbstractItemModel &dados, const QList<int> &colunas)
{
    return tabela(dados, colunas, true);
}

QString NomeDaPlanilha(const QString &nomPlan, int contPlan)
{
    return (nomPlan.isEmpty() ? u"Plan"_s : nomPlan) + QString::number(contPlan);
}

} // namespace vx::shell::ExportacaoDePlanilha
