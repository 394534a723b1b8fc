#pragma once

#include "core/util/QtForward.h"
#include "registers/auxiliary/TabelasDeCodigos.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// A code-and-description register (the support calls' reasons, the
// customer-service procedures): the code typed or looked up with F2 brings
// its description, "&Salvar" inserts a new description (no code) or renames
// the coded one, "&Excluir" removes the coded row unless another register
// holds it. The list below shows every row by description.
class TF_CadMotCham final : public QDialog
{
    Q_OBJECT
public:
    TF_CadMotCham(shell::IContextoDoMenu &contexto, const TabelaDeCodigos &tabela, QWidget *dono = nullptr);
    ~TF_CadMotCham() override;

    // The support calls' reasons register, opened modally from another
    // screen under the right of its menu entry (AcessoNegado otherwise);
    // returns once it is closed.
    static void ExecutarMotivos(shell::IContextoDoMenu &contexto, QWidget *dono);
    // The customer-service procedures register, likewise.
    static void ExecutarProcedimentos(shell::IContextoDoMenu &contexto, QWidget *dono);

    void Abrir();
    void Edit1Exit();
    void Edit2Exit();
    void SpeedButton1Click();
    void btnSalvarClick();
    void btnExcluirClick();

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QPushButton *SpeedButton1 = nullptr, *btnSalvar = nullptr, *btnExcluir = nullptr, *btnFechar = nullptr;
    QTableWidget *DBGrid1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    static void executar(shell::IContextoDoMenu &contexto, const QString &classe, QWidget *dono);
    void lerLista();
    void limpar();
    CadastroDeCodigos cadastro();
    shell::IContextoDoMenu &m_contexto;
    const TabelaDeCodigos &m_tabela;
    QList<LinhaDeCodigo> m_linhas;
};

} // namespace vx::registers
