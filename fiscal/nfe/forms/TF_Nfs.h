#pragma once

#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDataWidgetMapper;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::nfe {

// The outgoing-invoice screen: recipient, operation, items with their
// taxes, discounts and totals. It holds the rules of the invoice and turns
// its controls' events into calls on them; the header and the items are
// shown through their models. One instance at a time: the menu entry stays
// disabled while it is open.
class TF_Nfs final : public QWidget
{
public:
    TF_Nfs(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_Nfs() override;

    // The menu item the screen switches off while it is open.
    static QString ItemDoMenu() { return QStringLiteral("EmissodeNotaFiscalEletrnicaNFe1"); }
    // "Você não poderá emitir Nota Fiscal Grande para consumidor final!!!"
    static QString MensagemConsumidorFinal();

    RegrasDaNota &regras() { return m_regras; }
    CabecalhoDaNotaModel &cabecalho() { return *m_cabecalho; }
    ItensDaNotaModel &itens() { return *m_itens; }

    // Handlers, named as the screen binds them.
    void FormShow();
    void IniciarNovaNota();
    void DBEdit4Exit();
    void DBEdit7Exit();
    void DBEdit22Exit();
    void DBEditDescontoExit(TributoDescontado t, bool percentual);
    void DBEdit15Exit();
    void DBEdit30Enter();
    void DBEdit30Exit();
    void chkabaterBcClick();
    void cbporExit();
    void DBComboBox2Change();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void Button1Click();
    void DBGrid1EditButtonClick();
    bool DBGrid1Enter();
    void dsitsDataChange();
    // "IBS/CBS": the items go to the classification service, off the screen's thread.
    void Panel8Click();
    bool classificando() const { return m_classificando; }

    // Controls, by the names the screen gives them.
    QLineEdit *Edit1, *DBEdit1, *DBEdit4, *DBEdit7, *DBEdit15, *DBEdit22, *DBEdit31, *DBEdit32, *DBEdit33, *DBEdit34,
        *DBEdit35, *DBEdit36, *DBEdit21, *DBEdit23, *DBEdit24, *DBEdit25, *DBEdit26, *DBEdit27, *DBEdit30, *DBEdit17,
        *edtTotalIBS, *edtTotalCBS, *edtBcIbcCbs;
    QLabel *lb_cfop, *stcli, *stcgc, *stie, *stUF, *stend, *stcid, *stbai, *status, *lbtotalped;
    QComboBox *DBComboBox2, *cbempcad, *cbpor;
    QCheckBox *chkabaterBc, *cbipi;
    QPushButton *SpeedButton6, *SpeedButton7, *Button1, *BitBtn3, *Panel8;
    QTableView *DBGrid1;
    QPlainTextEdit *Memo2;
    int cdpor = 0;
    // Whether the computer reaches the internet (the classification asks first).
    std::function<bool()> temInternet;
    QString portador;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void mostrarCabecalho();
    void depoisDasRegras();
    QLineEdit *editDoCabecalho(const char *nome, int coluna, bool somenteLeitura = false);

    shell::IContextoDoMenu &m_contexto;
    std::unique_ptr<CadastrosDaNota> m_cadastros;
    RegrasDaNota m_regras;
    CabecalhoDaNotaModel *m_cabecalho;
    ItensDaNotaModel *m_itens;
    QDataWidgetMapper *m_mapa;
    bool m_classificando = false;
};

} // namespace vx::nfe
