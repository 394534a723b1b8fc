#pragma once

#include "core/util/QtForward.h"
#include "stock/purchasing/RequisicoesDeVendasExternas.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

class TF_PedComp;

// "ITENS REQUISITADOS PELO MÓDULO DE VENDAS EXTERNAS": what the external
// sales still ask for, by product; marked products go into a purchase order
// (the one that opened the screen, or a new order window) or are written
// off; F5 shows a product's open lines.
class TF_ReqItVE : public QDialog
{
public:
    TF_ReqItVE(shell::IContextoDoMenu &contexto, TF_PedComp *pedido, QWidget *parent = nullptr);

    void Pesquisar(); // "OK"
    void Marcar();    // Space or double-click: the current row's mark
    void Importar();
    void Baixar();
    void Detalhes();  // F5
    // F2 in a coded filter or its "F2" button: the lookup into `campo`.
    void Procurar(QLineEdit *campo);
    // A letter typed in the list: the first product whose description
    // begins with it.
    void SaltarParaALetra(QChar letra);
    const QList<ItemRequisitado> &Lista() const { return m_lista; }
    const QList<bool> &Marcas() const { return m_marcas; }

    QLineEdit *Edit4 = nullptr, *cbemp3 = nullptr, *Edit2 = nullptr, *cli = nullptr, *Edit8 = nullptr,
              *Edit1 = nullptr, *Edit3 = nullptr, *editfab = nullptr, *ini3 = nullptr, *fin3 = nullptr,
              *Edit11 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QComboBox *cbempcad = nullptr;
    QTableWidget *grade = nullptr;
    QPushButton *btOK = nullptr, *btImportar = nullptr, *btBaixar = nullptr, *btDetalhes = nullptr,
                *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    FiltroDasRequisicoes filtro() const;
    void mostrar();

    shell::IContextoDoMenu &m_contexto;
    TF_PedComp *m_pedido;
    QList<ItemRequisitado> m_lista;
    QList<bool> m_marcas;
};

} // namespace vx::stock
