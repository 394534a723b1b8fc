#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/ItensDoFornecedor.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Integração de Itens com Fornecedores": the codes and descriptions under
// which the suppliers sell one product of the store. The opener sets the
// properties "cditem" and "empitem" before showing it; the list is a buffer
// that "&Salvar" writes.
class Tf_intitemfor : public QDialog
{
public:
    explicit Tf_intitemfor(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<VinculoDoFornecedor> &Lista() const { return m_lista; }

    void Mais();    // "+"
    void Alterar();
    void Salvar();
    void Novo();

    QLineEdit *edFornecedor = nullptr, *edNome = nullptr, *edDescricao = nullptr, *edCodigo = nullptr;
    QComboBox *cbEmpCad = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *btMais = nullptr, *btMenos = nullptr, *btNovo = nullptr, *btAlterar = nullptr, *btSalvar = nullptr,
                *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void sairDoFornecedor();
    void mostrarLista();

    shell::IContextoDoMenu &m_contexto;
    QList<VinculoDoFornecedor> m_lista;
    int m_empfor = 0;
    bool m_carregada = false;
};

} // namespace vx::stock
