#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QList>
#include <QStringList>

namespace vx {
class Session;
}

namespace vx::app {

// A small F2 lookup: the rows of one query in a grid, narrowed by what is
// typed above it; Enter or a double click returns the chosen row's value of
// one column, Esc returns nothing.
class TListaDeBusca final : public QDialog
{
    Q_OBJECT
public:
    TListaDeBusca(Session &conexao, const QString &sql, const QStringList &titulos, int colunaDoRetorno,
                  QWidget *parent = nullptr);

    // Shows it modally; the chosen value, or empty when cancelled.
    QString execute();

    QLineEdit *EditFiltro;
    QTableWidget *Grade;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filtrar(const QString &texto);
    void ajustarColunas();
    void escolher();

    QList<QStringList> m_linhas;
    int m_colunaDoRetorno;
    QString m_escolhido;
};

} // namespace vx::app
