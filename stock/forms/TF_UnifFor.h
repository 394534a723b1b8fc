#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Unificação de Fornecedores": a three-page wizard that moves everything
// of a supplier registered twice (origin) to the other (destination), after
// the logged user confirms with their own password.
class TF_UnifFor : public QDialog
{
public:
    explicit TF_UnifFor(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void AvancarIni();
    void AvancarMeio();
    void Concluir();

    QStackedWidget *paginas = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr;
    QLabel *origem = nullptr, *destino = nullptr;
    QLabel *nfe = nullptr, *est = nullptr, *pag = nullptr, *outros = nullptr;
    QLabel *okNfe = nullptr, *okEst = nullptr, *okPag = nullptr, *okOutros = nullptr;
    QCheckBox *chkExcluir = nullptr;
    QPushButton *btAvancarIni = nullptr, *btAvancarMeio = nullptr, *btVoltarMeio = nullptr, *btVoltarFim = nullptr,
                *btConcluir = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The supplier's register values under its code; false when none.
    bool mostrar(QLineEdit *codigo, QLabel *onde);
    void consultar(QLineEdit *codigo);

    shell::IContextoDoMenu &m_contexto;
    bool m_temOrigem = false, m_temDestino = false;
};

} // namespace vx::stock
