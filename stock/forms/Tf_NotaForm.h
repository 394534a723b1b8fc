#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/ConsultaDeEntradas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// The store transfer screen takes a chosen note's products as its lines.
class IDestinoDaNotaDeEntrada
{
public:
    virtual ~IDestinoDaNotaDeEntrada();
    virtual void ReceberDaNota(const QList<ProdutoDaNotaParaTransferir> &produtos) = 0;
};

// "Notas de Entrada": the notes billed to the logged company; Enter hands
// the chosen note's products to the screen that opened it: the price
// formation screen (its property "formacao", tag 0) or the store transfer
// (ParaTransferencia, tag 1).
class Tf_NotaForm : public QDialog
{
public:
    explicit Tf_NotaForm(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Tag 1: the chosen note's products go to `destino`.
    void ParaTransferencia(IDestinoDaNotaDeEntrada *destino) { m_transferencia = destino; }
    void ProcurarFornecedor(); // F2 beside "Fornecedor"

    void Pesquisar(); // BtOK
    void Escolher();  // Enter in the list
    void Itens();     // "Itens"
    const QList<NotaDoSeletor> &Lista() const { return m_lista; }

    QLineEdit *Edit1 = nullptr, *ini = nullptr, *fin = nullptr, *nf = nullptr, *ed_Conhec = nullptr;
    QComboBox *st = nullptr;
    QRadioButton *rbEmissao = nullptr, *rbCliente = nullptr, *rbNota = nullptr;
    QCheckBox *chkFormado = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *BtOK = nullptr, *btItens = nullptr, *btFornecedor = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<NotaDoSeletor> m_lista;
    IDestinoDaNotaDeEntrada *m_transferencia = nullptr;
};

// "Itens da Nota Fiscal de Entrada": the lines of one note. The opener sets
// the properties "cod" (note key) and "emprec" (company of the lines), and
// may set "nota" and "lbtotal" (the texts shown above and below).
class Tf_ItensNFC : public QDialog
{
public:
    explicit Tf_ItensNFC(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QLabel *nota = nullptr, *lbtotal = nullptr;
    QTableWidget *DBGrid3 = nullptr;
    QPushButton *btSair = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    shell::IContextoDoMenu &m_contexto;
};

} // namespace vx::stock
