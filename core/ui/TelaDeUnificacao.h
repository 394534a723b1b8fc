#pragma once

#include "core/orm/Unificacao.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <functional>

class QComboBox;
class QPushButton;

namespace vx {
class Session;
}

namespace vx::ui {

// A merge screen: "Origem" and "Destino" list the same entries; "Concluir"
// asks "Deseja Continuar?" and merges the origin into the destination, then
// lists again. Entries are compared by code, so two of one text can merge.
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

protected:
    TelaDeUnificacao(Ambiente ambiente, const char *nome, const QString &titulo, const QString &nota, Listar listar,
                     Unificar unificar, QWidget *parent);
    void showEvent(QShowEvent *e) override;

private:
    void listar();

    Ambiente m_ambiente;
    Listar m_listar;
    Unificar m_unificar;
};

} // namespace vx::ui
