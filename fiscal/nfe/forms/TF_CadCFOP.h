/*
 * Declares the CFOP dialog, whose widgets are public while the loaded record and the register stay
 * private.
 */
#pragma once

#include "core/util/QtForward.h"
#include "fiscal/nfe/emissao/CadastroDeCFOP.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

// "Código Fiscais de Operações": the CFOP register.
class TF_CadCFOP final : public QDialog
{
public:
    // The context is kept by reference and must outlive the dialog.
    TF_CadCFOP(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CadCFOP() override;

    void FormShow();
    void Edit1Exit();
    void SpeedButton1Click();
    void Button3Click();
    void Button2Click();

    QLineEdit *Edit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7;
    QCheckBox *DBCheckBox1, *DBCheckBox2, *DBCheckBox3, *DBCheckBox4, *DBCheckBox5;
    QPushButton *SpeedButton1, *Button3, *Button2, *BitBtn1;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrar(const TT_CFOP &c);
    TT_CFOP lerCampos() const;

    shell::IContextoDoMenu &m_contexto;
    CadastroDeCFOP m_cadastro;
    // The record last loaded or saved, blank after FormShow(); lerCampos() copies it so that
    // values without a field survive a save.
    TT_CFOP m_atual;
};

} // namespace vx::nfe
