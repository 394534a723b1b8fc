#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/RequisicoesDeLojas.h"

#include <QDialog>

#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Requisição": the logged store asks another for goods. Lines
// come by code, barcode or description search; each quantity is held to the
// supplier's balance, and the save checks what is available and writes the
// requisition whole under one new number.
class Tf_CadReq : public QDialog
{
public:
    explicit Tf_CadReq(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    const QList<LinhaRequisitada> &Lista() const { return m_lista; }
    bool EmPesquisa() const { return m_pesquisa; }
    qint64 NumeroGravado() const { return m_numero; }
    void Salvar();

    QLabel *LbEmp = nullptr, *LbUser = nullptr, *LbDt = nullptr, *DBTSaldo = nullptr;
    QComboBox *emp2 = nullptr, *cbempcad = nullptr;
    QLineEdit *Edit1 = nullptr, *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit6 = nullptr, *DBEdit3 = nullptr,
              *DBEdit4 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    OndeProcurar onde() const;
    void novaLinha();
    void procurarPorCodigo();
    void procurarPorDescricao();
    // A new line without a code: the description field searches.
    bool procuraPelaDescricao() const;
    void tomarResultado();
    void tomar(const ProdutoParaRequisitar &p, bool copiarFabricante);
    void conferirQuantidade();
    void mostrarLista();
    void mostrarResultados();

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaRequisitada> m_lista;
    QList<ProdutoParaRequisitar> m_resultados;
    std::optional<LinhaRequisitada> m_nova; // the line being entered
    bool m_pesquisa = false;
    QString m_ultimaPesquisa;
    qint64 m_numero = 0;
};

} // namespace vx::stock
