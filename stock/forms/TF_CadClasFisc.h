#pragma once

#include "core/util/QtForward.h"
#include "stock/products/ClassificacaoFiscal.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "::: Classificação de Produtos": the NCM codes of t_clasfis, one record at
// a time. Blank at start and after each save; typing starts a new record,
// a lookup (F2) puts a saved one in edit.
class TF_CadClasFisc : public QDialog
{
public:
    explicit TF_CadClasFisc(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    enum class Estado { Vazio, Novo, Editando };
    Estado estado() const { return m_estado; }

    void Novo();
    void Consultar(); // F2
    void Salvar();

    QLineEdit *edtCODCLA = nullptr, *edtDECLAS = nullptr, *edtREST_ICMS = nullptr;
    QPushButton *btnF2 = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostrar(const ClassificacaoFiscal &c);

    shell::IContextoDoMenu &m_contexto;
    Estado m_estado = Estado::Vazio;
    int m_autocod = 0;
};

} // namespace vx::stock
