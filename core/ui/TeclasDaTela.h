#pragma once

#include "core/util/QtForward.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QLineEdit;

namespace vx::ui {

// The keys most screens share, declared by the screen for each control that
// has them and done here, once, for every screen:
//
//     TeclasDaTela::de(this)
//         .enterAvanca({edtNumero, edtData, cbUF, edtValor})
//         .acimaVolta({edtData, cbUF})
//         .decimal(edtValor, u"\rInforme somente números ou a vírgula!"_s)
//         .somenteDigitos(edtExportador, u"\rInforme somente números!"_s)
//         .enterFaz(edtBusca, [this] { return pesquisar(); })
//         .colunasDecimais(grade, {cQtde, cValor});
//
// - enterAvanca: Enter (or the keypad's Enter) moves to the next control of
//   the window, in the order Tab follows.
// - acimaVolta: Up moves to the previous one.
// - enterPassa: Enter and Up go past these controls (a lookup button beside
//   its box), which Tab still stops at.
// - enterFaz: Enter does the control's own work first (a search, a save);
//   when the control also moves on, it does so only if the work returns true.
// - enterBusca: Enter in a box holding a text runs its lookup there (the
//   lookup hands the focus on when it finds); in an empty box, or one of
//   blanks, Enter moves on.
// - decimal: a "." typed is the decimal comma; with a refusal message, any
//   other printable key but a digit, ",", "." and those of `tambem` is
//   refused with it, the text left as it was (without one, the field's own
//   validator judges the other keys); in the platform's box under the
//   caption `legenda` when one is given. The field holds one comma: a ","
//   or "." typed where the text, but for the selection it replaces, has one
//   already is refused (with the message, when there is one). A paste
//   (Ctrl+V, Shift+Insert, the field's menu) or a text dragged in is taken
//   whole, trimmed, or not at all: refused (with the message) when it would
//   leave two commas or a point after the comma, or, in a field that
//   refuses other keys, holds one of those. A single point pasted in a text
//   without a comma is the comma, as typed ("1.5" goes in as "1,5"); the
//   points of a text with a comma ("1.234,56"), or of one with several
//   ("1.234.567"), stay as thousands points.
// - somenteDigitos: any printable key but a digit (and those of `tambem`)
//   is refused, with the message when there is one. In a field with a
//   message, a paste (Ctrl+V, Shift+Insert, the field's menu) or a text
//   dragged in is taken whole or not at all: refused with the message when
//   it holds anything else, a blank included; what passes the field's length
//   is cut, as Qt cuts it. A field without one leaves a paste to its screen.
// - colunasDecimais: a cell of those columns, while it is edited, takes "."
//   as "," (and refuses other keys with the message, when one is given).
//   Declared after the grid's own delegates, which keep doing their work.
// - avisa: any printable key but a digit (and those of `tambem`) shows the
//   warning, in the platform's box under the caption `legenda` when one is
//   given, and then goes on to the control as it was typed. On a grid the
//   rule holds for the grid and for the editor of any of its cells (declared
//   after the grid's model and delegates); the key that opens an editor
//   warns once. In a field also declared decimal (a grid's decimal columns)
//   a "." typed is still its comma, unsaid.
//
// Keys that carry no printable text (Backspace, Delete, the arrows, Tab,
// Esc, the F-keys) and shortcuts always pass, so a screen's own F2 or Esc
// keeps its meaning; a paste into a decimal or digits-only field goes by its
// rule above. An open list (a combo's or a completer's popup) or a cell being
// edited takes Enter for itself: the focus never leaves a value before its
// editor has put it down.
class TeclasDaTela final : public QObject
{
public:
    // The declarations of the window that holds `tela`, made on the first
    // call and kept for the window's life.
    static TeclasDaTela &de(QWidget *tela);

    TeclasDaTela &enterAvanca(const QList<QWidget *> &controles);
    TeclasDaTela &acimaVolta(const QList<QWidget *> &controles);
    TeclasDaTela &enterPassa(const QList<QWidget *> &controles);
    TeclasDaTela &enterFaz(QWidget *controle, std::function<bool()> acao);
    TeclasDaTela &enterBusca(QLineEdit *caixa, std::function<void()> busca);
    TeclasDaTela &decimal(QWidget *campo, const QString &recusa = {}, const QString &tambem = {},
                          const QString &legenda = {});
    TeclasDaTela &somenteDigitos(QWidget *campo, const QString &recusa = {}, const QString &tambem = {});
    TeclasDaTela &colunasDecimais(QAbstractItemView *grade, const QList<int> &colunas, const QString &recusa = {});
    // Whole-number columns: their editors take digits only.
    TeclasDaTela &colunasDeDigitos(QAbstractItemView *grade, const QList<int> &colunas, const QString &recusa = {});
    TeclasDaTela &avisa(QWidget *campo, const QString &aviso, const QString &legenda = {}, const QString &tambem = {});

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    explicit TeclasDaTela(QWidget *janela);

    // What the rules do when a key reaches the control: true when the key
    // was used or refused (it goes no further).
    bool tratar(QWidget *controle, QKeyEvent *tecla, QObject *alvo);

    enum class Numero { Livre, Decimal, Digitos, Aviso };
    struct Regras
    {
        bool enterAvanca = false;
        bool acimaVolta = false;
        std::function<bool()> acao;
        Numero numero = Numero::Livre;
        // A "." typed is the decimal comma (a decimal field, warned of or not).
        bool virgula = false;
        QString recusa;
        QString legenda;
        QString tambem;
    };
    Regras &regras(QWidget *controle);
    bool filtrarNumero(QWidget *controle, const Regras &r, QKeyEvent *tecla, QObject *alvo);
    // The refusal's message, when the field has one, under its caption.
    static void recusar(const Regras &r);
    // A field that refuses the other keys it is typed refuses them pasted.
    static bool recusaOutras(const Regras &r) { return r.numero == Numero::Decimal && !r.recusa.isEmpty(); }
    // A field whose pastes go by its rule: a decimal one, or a digits-only one
    // that says why it refuses; a digits-only field without a message leaves
    // a paste to its screen (which may keep the digits of a text pasted).
    static bool colaPelaRegra(const Regras &r)
    {
        return r.virgula || (r.numero == Numero::Digitos && !r.recusa.isEmpty());
    }
    // What a paste of `colado` between `antes` and `depois` puts into the
    // field, by its rule; nothing when the field refuses it whole.
    static std::optional<QString> colagem(const Regras &r, const QString &colado, const QString &antes,
                                          const QString &depois);
    // The clipboard put into the field (Ctrl+V, Shift+Insert, its menu's paste).
    bool colar(QWidget *controle, const Regras &r);
    // The field's menu, and a text dragged into it.
    bool colagemSemTeclas(QWidget *controle, QWidget *alvo, QEvent *evento);
    void mover(QWidget *controle, bool adiante);

    QHash<QObject *, Regras> m_regras;
    QList<QPointer<QWidget>> m_passados;
    // A warned key on its way on: neither the control nor an editor it opens
    // warns of it again.
    bool m_repassando = false;
    // Its warnings' boxes up at this moment: the grids' cell editors stay
    // open while one takes the focus.
    int m_avisosAbertos = 0;
};

// Moves the focus from `controle` to the next control of its window (the
// previous one when `adiante` is false), in the order Tab follows; false
// when there is none to take it.
bool AvancarFoco(QWidget *controle, bool adiante = true);

} // namespace vx::ui
