#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/CadastroDeBairros.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Cadastro de Bairros": adds, changes and deletes the districts of a city.
class Tf_cadbai final : public QDialog
{
    Q_OBJECT
public:
    Tf_cadbai(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    // Set before showing: with Tag 1 the caller is missing the district
    // `debai` of the city `codcid`; the first save adds it and closes.
    int Tag = 0;
    QString debai;
    QString codcid;
    QString TextoCidade;

    void FormShow();
    void BitBtn1Click(); // "&Novo"
    void BitBtn2Click(); // "&Salvar"
    void BitBtn3Click(); // "&Excluir"
    void carregar(int autocod);
    // F2 in the name or postal code, or the "F2" button: the district lookup.
    void ConsultarBairro();
    const Bairro &bairro() const { return m_bairro; }

    QComboBox *cbCidade = nullptr;
    QLineEdit *edtBairro = nullptr;
    QPushButton *btF2 = nullptr;
    QLineEdit *edtCep = nullptr;
    QComboBox *cbZona = nullptr;
    QPushButton *BitBtn1 = nullptr;
    QPushButton *BitBtn2 = nullptr;
    QPushButton *BitBtn3 = nullptr;
    QPushButton *BitBtn4 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    static constexpr int TamanhoDoNome = 20; // characters a typed name takes
    void cidades(bool todas);
    void mostrarNome(const QString &nome);

    shell::IContextoDoMenu &m_contexto;
    Bairro m_bairro;
};

} // namespace vx::registers
