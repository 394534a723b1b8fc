#pragma once

#include "core/util/QtForward.h"
#include "sales/counter/CadastroRapido.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Cadastro Rápido de Itens": a product registered at the counter with the
// few data the cashier has at hand, refused when its description exists,
// with the offer to open the product that already has the barcode typed.
class TF_CadZizItens final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadZizItens(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void FormShow();
    void BitBtn2Click();
    void DBEdit3Exit();

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit5 = nullptr, *DBEdit4 = nullptr;
    QComboBox *cbund = nullptr, *cbcst = nullptr, *cbGrupo = nullptr;
    QPushButton *BitBtn2 = nullptr, *SpeedButton2 = nullptr;
    // The code came from a reader (set at Enter in the barcode box).
    bool IsScanning = false;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void abrirCadastroDoProduto(int cditem);

    shell::IContextoDoMenu &m_contexto;
    LeitorDeBarras m_leitor;
};

} // namespace vx::sales
