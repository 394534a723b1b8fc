#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Familias": one family of products at a time, under a
// sub-group of a group.
class Tf_Cadfam : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_Cadfam(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Novo();
    void Salvar();
    void Excluir();
    int Carregada() const { return m_carregada; }

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit4 = nullptr, *DBEdit3 = nullptr;
    QLabel *stgru = nullptr, *stsubgru = nullptr;
    QPushButton *SpeedButton2 = nullptr, *SpeedButton1 = nullptr, *SpeedButton3 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void codigoDigitado();
    void grupoDigitado();
    bool subGrupoDigitado();
    void consultar(QLineEdit *campo);

    shell::IContextoDoMenu &m_contexto;
    int m_carregada = 0; // the family in editing; 0 for a new one
};

} // namespace vx::stock
