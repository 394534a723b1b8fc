#pragma once

#include "finance/payables/Unificacoes.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// A merge screen: "Origem" and "Destino" list the same entries; "Concluir"
// asks "Deseja Continuar?" and merges the origin into the destination in
// one transaction, then lists again.
class TelaDeUnificacao : public QDialog
{
    Q_OBJECT
public:
    QComboBox *orig, *dest;
    QPushButton *BitBtn1, *BitBtn2;

    void BitBtn1Click();

protected:
    using Listar = std::function<QList<RegistroUnificavel>(Session &)>;
    using Unificar = std::function<void(Session &, int origem, int destino, const QDateTime &agora)>;
    TelaDeUnificacao(shell::IContextoDoMenu &contexto, const char *nome, const QString &titulo, const QString &nota,
                     Listar listar, Unificar unificar, QWidget *parent);
    void showEvent(QShowEvent *e) override;

private:
    void listar();

    shell::IContextoDoMenu &m_contexto;
    Listar m_listar;
    Unificar m_unificar;
};

// "Unificação de Receitas e Despesas" (accounts).
class TF_UnifContas final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnifContas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação de Tipo Pagamento".
class TF_UnifPgto final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit TF_UnifPgto(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

// "Unificação de Forma de Pagamentos" (conditions).
class Tf_uniFpg final : public TelaDeUnificacao
{
    Q_OBJECT
public:
    explicit Tf_uniFpg(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
};

} // namespace vx::finance::forms
