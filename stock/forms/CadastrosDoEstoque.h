#pragma once

#include "core/util/QtForward.h"
#include "stock/products/RegistrosDoEstoque.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::stock {

// "Cadastro de Unidades de Medida": every unit in an editable grid. A row
// is written when the user leaves it changed; a row left without code or
// description is deleted. New rows get their key from the database at once.
class TF_CadUndMed : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadUndMed(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    // Writes the grid's row `linha` as typed (the grid's post); false when
    // the write was refused (the message was shown, the typed row stays).
    bool GravarLinha(int linha);
    void ExcluirAtual(); // "-"
    const QList<UnidadeDeMedida> &Unidades() const { return m_unidades; }

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *btExcluir = nullptr, *btFechar = nullptr;

    // Closing writes the row being typed first; a refused row keeps the
    // window open.
    void done(int resultado) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void carregar();
    // Leaves the current row, which hands an open editor's text to its cell
    // and writes the row.
    bool gravarLinhaAtual();

    shell::IContextoDoMenu &m_contexto;
    QList<UnidadeDeMedida> m_unidades;
    bool m_mostrando = false;
    bool m_gravou = true;
};

// "Cadastro de Sub Grupo Estoque": one stock sub-group at a time.
class TF_CadSubGr : public QDialog
{
    Q_OBJECT
public:
    explicit TF_CadSubGr(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_CadSubGr() override;

    void Novo();
    void Salvar();
    void Excluir();

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr; // code, group, description
    QLabel *lbGrupo = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void codigoDigitado();
    void grupoDigitado();
    void consultar(QLineEdit *campo);

    shell::IContextoDoMenu &m_contexto;
    int m_carregado = 0;
};

// "Grupos de Produto": one product group at a time, with its commissions,
// status, financial integration and the printer its items are separated on.
class Tf_cadgru : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_cadgru(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_cadgru() override;

    void Novo();
    void Salvar();

    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr; // code, name, opc 1, opc 2
    QRadioButton *ativoSim = nullptr, *ativoNao = nullptr;
    QCheckBox *GeraCtaPag = nullptr;
    QComboBox *cbImpressora = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carregarImpressoras();
    // Empties every field but the code.
    void limparGrupo();
    void codigoDigitado();
    void consultar();

    shell::IContextoDoMenu &m_contexto;
    int m_carregado = 0;
    QList<std::pair<QString, QString>> m_impressoras; // location, description
};

// "Cadastro de Situação Tributária": one tax situation at a time; one that
// products use cannot be deleted.
class Tf_cadSitTrib : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_cadSitTrib(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~Tf_cadSitTrib() override;

    void Novo();
    void Salvar();
    void Excluir();

    QLineEdit *codcst = nullptr, *decst = nullptr, *txtl1 = nullptr, *txtl2 = nullptr, *pagimp = nullptr,
              *icmsL = nullptr, *icmsF = nullptr, *codecf = nullptr, *persubstrib = nullptr, *cfopint = nullptr,
              *cfopext = nullptr;
    QCheckBox *REDUZBC = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr, *BitBtn4 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Empties every field but the code.
    void limparCampos();
    void codigoDigitado();
    void consultar(QLineEdit *campo);

    shell::IContextoDoMenu &m_contexto;
    SituacaoTributaria m_cst;
};

} // namespace vx::stock
