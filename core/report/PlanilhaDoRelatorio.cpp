#include "core/report/PlanilhaDoRelatorio.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace vx::report {

namespace {

// Positions in half millimetres: texts laid out on one line of a band, or
// in one column of the layout, fall on one key.
int chave(double mm) { return int(std::lround(mm * 2)); }

bool temTexto(const DisplayItem &item)
{
    return item.kind == DisplayItem::Kind::Text && !item.text().trimmed().isEmpty();
}

} // namespace

TabelaExportada TabelaDoRelatorio(const Document &documento)
{
    QSet<int> bordas;
    for (const DisplayPage &pagina : documento.pages)
        for (const DisplayItem &item : pagina.items)
            if (temTexto(item))
                bordas.insert(chave(item.rect.left()));
    QList<int> colunas(bordas.begin(), bordas.end());
    std::sort(colunas.begin(), colunas.end());

    QList<QList<QVariant>> linhas;
    for (const DisplayPage &pagina : documento.pages) {
        // The page's lines from the top; on one line, the texts from the left.
        QMap<int, QMap<int, QString>> porLinha;
        for (const DisplayItem &item : pagina.items) {
            if (!temTexto(item))
                continue;
            const int coluna = int(std::lower_bound(colunas.cbegin(), colunas.cend(), chave(item.rect.left())) - colunas.cbegin());
            QString &celula = porLinha[chave(item.rect.top())][coluna];
            const QString texto = item.lines.join(u' ').trimmed();
            celula = celula.isEmpty() ? texto : celula + u' ' + texto;
        }
        for (const QMap<int, QString> &celulas : porLinha) {
            QList<QVariant> linha(colunas.size());
            for (auto it = celulas.cbegin(); it != celulas.cend(); ++it)
                linha[it.key()] = it.value();
            linhas << linha;
        }
    }

    TabelaExportada tabela;
    if (linhas.isEmpty())
        return tabela;
    for (const QVariant &titulo : linhas.takeFirst())
        tabela.titulos << titulo.toString();
    tabela.linhas = std::move(linhas);
    return tabela;
}

} // namespace vx::report
