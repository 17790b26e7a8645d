object Form1: TForm1
  Left = 18
  Top = 5
  Width = 1008
  Height = 742
  HorzScrollBar.Position = 6
  Caption = 'Form1'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  object Image1: TImage
    Left = 10
    Top = 16
    Width = 185
    Height = 177
    Picture = 'source.bmp'
  end
  object Image2: TImage
    Left = 210
    Top = 24
    Width = 270
    Height = 521
    Picture = 'plot.bmp'
  end
  object Image3: TImage
    Left = 490
    Top = 24
    Width = 246
    Height = 521
    Picture = 'plot.bmp'
  end
  object Image4: TImage
    Left = 754
    Top = 24
    Width = 246
    Height = 518
    Picture = 'plot.bmp'
  end
  object Button1: TButton
    Left = 34
    Top = 384
    Width = 75
    Height = 25
    Caption = 'Start'
    TabOrder = 0
    OnClick = Button1Click
  end
  object Memo1: TMemo
    Left = 218
    Top = 560
    Width = 257
    Height = 105
    Color = 857083
    TabOrder = 1
  end
  object Memo2: TMemo
    Left = 498
    Top = 560
    Width = 239
    Height = 105
    Color = clLime
    Lines.Strings = (
      '')
    TabOrder = 2
  end
  object Memo3: TMemo
    Left = 754
    Top = 560
    Width = 223
    Height = 97
    Color = 16744448
    TabOrder = 3
  end
end
