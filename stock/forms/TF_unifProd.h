#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Unificação de Produtos": a three-page wizard that merges a product
// registered twice (origin) into the one that stays (destination), after the
// logged user confirms with their own password.
class TF_unifProd : public QDialog
{
    Q_OBJECT
public:
    explicit TF_unifProd(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void AvancarIni();
    void AvancarMeio();
    void Concluir();

    QStackedWidget *paginas = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *deOrigem = nullptr, *deDestino = nullptr;
    QLabel *ven = nullptr, *che = nullptr, *ofs = nullptr, *tit = nullptr;
    QLabel *okVen = nullptr, *okChe = nullptr, *okOfs = nullptr, *okTit = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr, *BitBtn5 = nullptr, *BitBtn6 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void descrever(QLineEdit *codigo, QLineEdit *descricao, QPushButton *avancar);
    void consultar();

    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::stock
