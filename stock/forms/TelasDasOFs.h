/*
 * Declares the register and the consultation of OFs, with their widgets public so that other code
 * can reach them. Between calls the register keeps its state flags and the texts last loaded, and
 * the consultation keeps the data it last read, so printing needs no new query.
 */
#pragma once

#include "core/util/QtForward.h"
#include "stock/inventory/OrdensDeFabricacao.h"

#include <QDialog>
#include <QStringList>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Ordem de Fabricação": create, change and delete OFs.
class Tf_cadOf : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_cadOf(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Novo();
    void Salvar();
    void Excluir();
    bool Nova() const { return m_nova; }

    QLineEdit *numof = nullptr, *cdcli = nullptr, *deof = nullptr, *contrato = nullptr, *engresp = nullptr,
              *dataini = nullptr, *datafin = nullptr, *valof = nullptr, *status = nullptr;
    QLabel *lbCliente = nullptr;
    QPushButton *btOf = nullptr, *btCliente = nullptr, *btNovo = nullptr, *btSalvar = nullptr, *btExcluir = nullptr,
                *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void numeroDigitado();
    void clienteDigitado();
    void consultar(QLineEdit *campo);
    QString numero() const;
    QStringList textos() const;

    // Held by reference, so the context must outlive the dialog.
    shell::IContextoDoMenu &m_contexto;
    // True once a number was looked up and not found. Never true together with m_carregada; both
    // are false while no order is in hand.
    bool m_nova = false;
    bool m_carregada = false;
    QStringList m_textosLidos; // the fields as the loaded order filled them
};

// "Consulta de Saídas por OFs": the OF's data and the stock issued to it.
class TF_ConsMovOF : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ConsMovOF(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    void Consultar();
    void Imprimir();

    QLineEdit *numof = nullptr;
    QLabel *lbCliente = nullptr, *lbContrato = nullptr, *lbDescricao = nullptr, *lbResponsavel = nullptr,
           *lbInicio = nullptr, *lbTermino = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btOf = nullptr, *btImprimir = nullptr, *btFechar = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void consultarOf();

    shell::IContextoDoMenu &m_contexto;
    // Filled together with m_saidas by Consultar and empty until then; Imprimir uses both as they
    // stand.
    CabecalhoDaOF m_cabecalho;
    QList<SaidaDaOF> m_saidas;
};

} // namespace vx::stock
