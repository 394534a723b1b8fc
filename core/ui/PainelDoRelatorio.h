#pragma once

#include "core/util/QtForward.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <utility>

namespace vx::ui {

// The frame of a report window: its filter block on top, what the query
// shows (grid, totals) in the middle and its button bar (OK, Imprimir,
// Excel, Fechar and the like) at the bottom, right-aligned. Every control it
// makes carries the object name the screen gives, which tests and rights
// find it by; a screen composes one per page when each page filters apart.
class PainelDoRelatorio : public QWidget
{
public:
    explicit PainelDoRelatorio(QWidget *parent);

    // The labelled filter rows. `cabecalho()` holds them first and takes
    // more blocks under them; `topo()` holds that and takes blocks beside it.
    QFormLayout *filtros() const { return m_filtros; }
    QVBoxLayout *cabecalho() const { return m_cabecalho; }
    QHBoxLayout *topo() const { return m_topo; }
    QVBoxLayout *corpo() const { return m_corpo; }
    QHBoxLayout *barra() const { return m_barra; }

    // A period row: two "dd/mm/aaaa" boxes with `entre` between them.
    std::pair<QLineEdit *, QLineEdit *> periodo(const char *ini, const char *fin, const QString &rotulo,
                                                const QString &entre);
    // A filter row with a pick list; `lista` is the screen's own kind of
    // list (one that fills itself on opening, say), else a plain one.
    QComboBox *lista(const char *nome, const QString &rotulo, QComboBox *lista = nullptr);
    QLineEdit *caixa(const char *nome, const QString &rotulo);

    // Totals and options at the left end of the bar, in the order given.
    void aEsquerda(QWidget *w);
    void aEsquerda(const QString &rotulo);

    // A button at the end of the bar, never the default one, so that Enter
    // stays an input's; `acao` runs on a click.
    QPushButton *botao(const char *nome, const QString &texto, std::function<void()> acao = {});

    // A "dd/mm/aaaa" box of a report filter.
    static QLineEdit *caixaDeData(QWidget *dono, const char *nome);

private:
    QHBoxLayout *m_topo;
    QVBoxLayout *m_cabecalho;
    QFormLayout *m_filtros;
    QVBoxLayout *m_corpo;
    QHBoxLayout *m_barra;
    int m_aEsquerda = 0;
};

// Fields with their captions above them, `porLinha` to a row (a blank
// caption leaves the field alone: a name shown beside a code, say); report
// windows lay their filters and totals out so.
QGridLayout *RotulosAcima(const QList<std::pair<QString, QWidget *>> &campos, int porLinha = 4);

} // namespace vx::ui
