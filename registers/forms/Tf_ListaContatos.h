#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ListaDeContatos.h"

#include <QWidget>

#include <functional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Lista de Contatos": the follow-up of the telemarketing contacts, shown as
// a tab page of the main window. Enter reschedules the current contact, F2
// opens a new one.
class Tf_ListaContatos final : public QWidget
{
    Q_OBJECT
public:
    explicit Tf_ListaContatos(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~Tf_ListaContatos() override;

    void BitBtn1Click();
    void Edit1Exit();
    void Remarcar();
    void NovoContato();
    void BitBtn3Click();
    // The consultants' list as it drops down: those of the period typed.
    void cbvenDropDown();
    // The reasons' list as it drops down: those of the period typed.
    void cbcidadeDropDown();
    // The contacts about one quote, whatever their dates (the period left
    // empty): the quote list opens the list so. Every later search keeps to
    // that quote.
    void ContatosDaProposta(int nrorc, int emporc);
    const QList<LinhaDoContato> &Linhas() const { return m_linhas; }

    QLineEdit *ini = nullptr, *fin = nullptr, *cbcidade = nullptr, *cbemp = nullptr, *Edit1 = nullptr, *Edit2 = nullptr,
              *Edit3 = nullptr, *Edit4 = nullptr;
    QComboBox *tipoData = nullptr, *st = nullptr, *cbven = nullptr, *ComboBox1 = nullptr, *cbmidia = nullptr,
              *cbstatus = nullptr, *cbgrupo = nullptr;
    QLabel *lbcont = nullptr, *lb_cli = nullptr;
    QTableWidget *DBGrid1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn3 = nullptr, *BitBtn2 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    FiltroDosContatos filtro() const;
    void mostrar();
    void RecarregarLista(QComboBox *lista, const std::function<QStringList(ListaDeContatos &, QDate, QDate)> &ler);
    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDoContato> m_linhas;
    bool m_primeiraVez = true;
    int m_nrorc = 0, m_emporc = 0;
};

} // namespace vx::registers
