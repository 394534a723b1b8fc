#pragma once

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// A register's printed list: when the menu opens it, the report goes to
// the shared preview and the form closes itself (it is never seen).
class RelacaoDoCadastro : public QDialog
{
    Q_OBJECT
protected:
    RelacaoDoCadastro(shell::IContextoDoMenu &contexto, const char *nome, QWidget *parent);
    void showEvent(QShowEvent *e) override;
    virtual void visualizar() = 0;
    shell::IContextoDoMenu &m_contexto;

private:
    bool m_mostrado = false;
};

// "RELAÇÃO DE BANCO E PORTADORES".
class TF_RelBco final : public RelacaoDoCadastro
{
    Q_OBJECT
public:
    explicit TF_RelBco(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

protected:
    void visualizar() override;
};

// "Relatório de Plano de Contas".
class TFrmRelPlanoContas final : public RelacaoDoCadastro
{
    Q_OBJECT
public:
    explicit TFrmRelPlanoContas(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

protected:
    void visualizar() override;
};

} // namespace vx::finance::forms
