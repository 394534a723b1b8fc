#pragma once

#include "core/orm/Unificacao.h"
#include "core/util/QtForward.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <functional>

namespace vx {
class Session;
}

namespace vx::ui {

// A merge screen: "Origem" and "Destino" list the same entries; "Concluir"
// asks "Deseja Continuar?" and merges the origin into the destination, then
// lists again. Entries are compared by code, so two of one text can merge,
// unless the `Variante` says one text is one entry.
// What one merge screen calls its buttons and says where it differs from
// the others is its `Variante`; what it shows besides goes in `corpo()` and
// at the left of `barra()`.
class TelaDeUnificacao : public QDialog
{
    Q_OBJECT
public:
    QComboBox *orig, *dest;
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();

    using Listar = std::function<QList<orm::RegistroUnificavel>(Session &)>;
    using Unificar = std::function<void(Session &, int origem, int destino, const QDateTime &agora)>;
    // What the screen needs of the program: its connection, its clock and,
    // for a merge that shows the processing window, that window (shown with
    // a message, hidden again whatever happens).
    struct Ambiente
    {
        std::function<Session &()> conexao;
        std::function<QDateTime()> agora;
        std::function<void(const QString &mensagem)> mostrarProcessamento;
        std::function<void()> ocultarProcessamento;
    };
    struct Variante
    {
        const char *concluir = "BitBtn1";
        const char *fechar = "BitBtn2";
        QString mesmoDestino = QStringLiteral("O destino não pode ser o mesmo de origem!");
        // Said when a side is left unchosen; blank: the click does nothing
        // then (or, with both sides blank, says `mesmoDestino`).
        QString semEscolha;
        // The note shown above the lists instead of under them.
        bool notaNoTopo = false;
        // Entries of one text count as the same entry (refused as
        // `mesmoDestino`), as where the user picks by the text alone.
        bool textoIgualEhOMesmo = false;
    };

protected:
    TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota, Listar listar,
                     Unificar unificar, QWidget *parent);
    TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota, Listar listar,
                     Unificar unificar, QWidget *parent, Variante variante);
    void showEvent(QShowEvent *e) override;

    QVBoxLayout *corpo() const { return m_corpo; }
    QHBoxLayout *barra() const { return m_barra; }
    // Reads the entries again into both lists, none chosen; on every show
    // and after a merge.
    virtual void listar();

private:

    Ambiente m_ambiente;
    Listar m_listar;
    Unificar m_unificar;
    Variante m_variante;
    QVBoxLayout *m_corpo;
    QHBoxLayout *m_barra;
};

} // namespace vx::ui
